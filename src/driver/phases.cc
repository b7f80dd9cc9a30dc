#include "driver/phases.h"

#include "extract/extraction_pass.h"
#include "match/match_report.h"
#include "match/weeding_pass.h"
#include "sort/sort_commands.h"

namespace teldup {

void run_phases(RunContext& context, const RunConfig& config) {
  run_extraction_pass(context, config);
  append_extra_file(context, config);
  phone_sort(context, config);
  run_weeding_pass(context, config);
  run_match_report(context, config);
}

}  // namespace teldup
