#pragma once

#include "config/run_config.h"
#include "platform/run_context.h"

namespace teldup {

// Copies the phone-sorted lines of "REPORT.$$1" into the listing file,
// dropping every line that is immediately followed by a line with the same
// name and the same phone key, so that of each user's repeats of a number
// only the last in sort order remains. The lines go to a new file that
// replaces the listing file once it is complete. Afterwards both work files
// are deleted. Every failure raises RunError (a missing "REPORT.$$1"
// included); a stop raises BreakRequested. Either way the listing file from
// before the run is left as it was, and the work files are kept.
void run_weeding_pass(RunContext& context, const RunConfig& config);

}  // namespace teldup
