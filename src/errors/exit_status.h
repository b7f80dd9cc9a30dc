#pragma once

#include "errors/stop_request.h"

namespace teldup {

// The exit statuses of teldup, of its sort programs and of the tools.
constexpr int kExitCompleted = 0;
// A fatal error, the sort selector rejected, a failed sort, or a console that
// could no longer be written.
constexpr int kExitFailed = 1;
// A tool's command line that cannot be used (teldup ignores its arguments).
constexpr int kExitUsage = 2;

// The status of a run or a sort stopped at the operator's or the system's
// request: 130 after Ctrl+C, 143 when the system asked the program to end,
// 129 when its terminal went away (128 plus the number of the signal).
int exit_status_for(StopRequest request);

}  // namespace teldup
