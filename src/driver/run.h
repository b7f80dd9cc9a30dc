#pragma once

#include "driver/run_context.h"

namespace teldup {

// Exit statuses of a run.
constexpr int kExitCompleted = 0;
constexpr int kExitFailed = 1;  // a fatal error, or the sort selector rejected
constexpr int kExitBreak = 130;

// Runs TELDUP once from the cleared screen to the end-of-run point and
// returns the exit status. Every error of every phase ends here.
int run_teldup(RunContext& context);

}  // namespace teldup
