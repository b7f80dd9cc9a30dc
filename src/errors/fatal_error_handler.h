#pragma once

#include "console/console.h"
#include "errors/error_number.h"

namespace teldup {

// How far the run has come, as the fatal-error handler needs to know it:
// empty at start, "1" from just before the configuration file is read, "2"
// from just before the USERS file is opened.
enum class RunStage { kStarting, kConfiguration, kUsersFile };

// Prints the fatal-error block for `error` in `stage` on the console. The
// headline follows whatever stands on the current row when it fits there.
// The caller then goes on to the end-of-run point.
void report_fatal(Console& console, ErrorNumber error, RunStage stage);

}  // namespace teldup
