#pragma once

#include "config/run_config.h"
#include "platform/run_context.h"

namespace teldup {

// The phases of a run after the settings summary, in their fixed order:
// extraction, append, phone sort, weeding, and the match report (which runs
// the password sort in its middle). Each phase closes its files before the
// next begins.
void run_phases(RunContext& context, const RunConfig& config);

}  // namespace teldup
