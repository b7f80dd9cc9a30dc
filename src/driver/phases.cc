#include "driver/phases.h"

namespace teldup {

void run_phases(RunContext& context, const RunConfig& config) {
  (void)config;
  context.check_for_break();
}

}  // namespace teldup
