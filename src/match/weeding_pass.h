#pragma once

#include "config/run_config.h"
#include "driver/run_context.h"

namespace teldup {

// Copies the phone-sorted lines of "REPORT.$$1" into the listing file,
// dropping every line that is immediately followed by a line with the same
// name and the same phone key, so that of each user's repeats of a number
// only the last in sort order remains. A missing "REPORT.$$1" counts as
// empty. The listing file ends up holding exactly the lines written here.
// Afterwards both work files are deleted. Every failure raises RunError;
// Ctrl+Break raises BreakRequested and keeps the work files.
void run_weeding_pass(RunContext& run, const RunConfig& config);

}  // namespace teldup
