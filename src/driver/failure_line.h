#pragma once

#include <string>

#include "config/run_config.h"
#include "errors/run_error.h"

namespace teldup {

// The one line, ended by LF, that a run ending with exit status 1 writes on
// standard error, so that a run started by cron or with its output
// redirected still says what went wrong. Control characters of a path are
// shown as "?", so the line stays one line.

// "teldup: error N: " and what was being done, the file concerned and the
// system's reason, such as "teldup: error 76: cannot open the USERS file
// /srv/pcb/MAIN/USERS: No such file or directory". `config` names the
// configured files; it is null before the configuration has been read.
std::string failure_line(const RunError& error, const RunConfig* config);

// For a sort selector that is neither S nor Q.
std::string sort_selector_failure_line(const RunConfig& config);

// For a console that could no longer be written, with the system's reason.
std::string console_failure_line(const std::string& reason);

}  // namespace teldup
