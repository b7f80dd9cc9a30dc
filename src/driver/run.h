#pragma once

#include "platform/run_context.h"
#include "errors/exit_status.h"
#include "platform/output_sink.h"

namespace teldup {

// Runs TELDUP once from the cleared screen to the end-of-run point and
// returns the exit status. Every error of every phase ends here. A run that
// ends with status 1 writes one line on `standard_error` saying why; any
// other run writes nothing there.
int run_teldup(RunContext& context, OutputSink& standard_error);

}  // namespace teldup
