#pragma once

#include "config/run_config.h"
#include "platform/run_context.h"

namespace teldup {

// The phases of a run after the settings summary, in their fixed order. The
// match report runs the password sort in its middle.
enum class Phase { kExtraction, kAppend, kPhoneSort, kWeeding, kMatchReport };

// Told as each phase ends, by a caller that watches a run (the benchmark's
// phase timer). What it does between two phases is not part of either.
class PhaseObserver {
 public:
  virtual ~PhaseObserver() = default;
  virtual void phase_ended(Phase phase) = 0;
};

// Runs the phases one after another: extraction, append, phone sort,
// weeding, and the match report. Each phase closes its files before the next
// begins. `observer`, when given, is told as each one ends.
void run_phases(RunContext& context, const RunConfig& config, PhaseObserver* observer = nullptr);

}  // namespace teldup
