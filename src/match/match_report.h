#pragma once

#include "config/run_config.h"
#include "platform/run_context.h"

namespace teldup {

// Writes the report file: a header (separator, "Users with matching phone
// numbers", separator), the groups of adjacent listing lines that share a
// phone key, then the password title and a separator and the groups of
// users who share a password, each group followed by a separator. In between
// it runs the password sort (listing file to "REPORT.$$$") while the report
// stays open. The lines go to a new file that replaces the report file once
// it is complete; then "REPORT.$$$" is deleted. Every failure raises
// RunError; a stop raises BreakRequested. Either way the report file from
// before the run is left as it was.
void run_match_report(RunContext& context, const RunConfig& config);

}  // namespace teldup
