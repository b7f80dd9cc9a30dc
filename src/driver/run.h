#pragma once

#include "driver/run_context.h"
#include "errors/exit_status.h"

namespace teldup {

// Runs TELDUP once from the cleared screen to the end-of-run point and
// returns the exit status. Every error of every phase ends here.
int run_teldup(RunContext& context);

}  // namespace teldup
