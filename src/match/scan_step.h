#pragma once

#include <cstdint>

#include "platform/run_context.h"

namespace teldup {

// Called at the top of every step of a scan over lines: stops the run on
// Ctrl+Break, and shows progress with a dot at every 25th step.
inline void begin_scan_step(const RunContext& context, uint64_t step) {
  context.check_for_break();
  if (step % 25 == 0) context.console.print(".");
}

}  // namespace teldup
