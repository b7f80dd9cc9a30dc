/*
 * Runs a run's phases by walking a fixed table that pairs each phase with its function, calling
 * each in turn and telling an optional observer as each one returns.
 */
#include "driver/phases.h"

#include "extract/extraction_pass.h"
#include "match/match_report.h"
#include "match/weeding_pass.h"
#include "sort/sort_commands.h"

namespace teldup {
namespace {

struct PhaseStep {
  Phase phase;
  void (*run)(RunContext& context, const RunConfig& config);
};

// Table order is run order, so the observer hears the phases in exactly this sequence.
constexpr PhaseStep kPhases[] = {
    {Phase::kExtraction, run_extraction_pass}, {Phase::kAppend, append_extra_file},
    {Phase::kPhoneSort, phone_sort},           {Phase::kWeeding, run_weeding_pass},
    {Phase::kMatchReport, run_match_report},
};

}  // namespace

void run_phases(RunContext& context, const RunConfig& config, PhaseObserver* observer) {
  for (const PhaseStep& step : kPhases) {
    step.run(context, config);
    // Told only after the step returns; if a step throws, neither its phase nor any later one is
    // reported.
    if (observer != nullptr) observer->phase_ended(step.phase);
  }
}

}  // namespace teldup
