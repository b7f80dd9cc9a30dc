#pragma once

#include "config/run_config.h"
#include "driver/run_context.h"

namespace teldup {

// Writes the report file: a header (separator, "Users with matching phone
// numbers", separator), the groups of adjacent listing lines that share a
// phone key, then the password title and a separator and the groups of
// users who share a password, each group followed by a separator. In between
// it runs the password sort (listing file to "REPORT.$$$") while the report
// stays open; a "REPORT.$$$" that the sort did not leave counts as empty.
// Deletes "REPORT.$$$" at the end. The report file ends up holding exactly
// the lines written here. Every failure raises RunError; Ctrl+Break raises
// BreakRequested.
void run_match_report(RunContext& run, const RunConfig& config);

}  // namespace teldup
