#pragma once

#include "errors/run_error.h"
#include "errors/stop_request.h"

namespace teldup {

// Tells whether the run has been asked to stop, and why. Every kind of stop
// ends the run the same way, at its next step; only the exit status and the
// request passed on to a running program differ.
class BreakSignal {
 public:
  virtual ~BreakSignal() = default;

  // The first stop asked for since the program started, or kNone.
  virtual StopRequest stop_request() const = 0;

  bool requested() const { return stop_request() != StopRequest::kNone; }
};

// Raises BreakRequested, carrying the stop asked for, once `break_signal`
// asks for one; called at every step boundary.
inline void check_for_break(const BreakSignal& break_signal) {
  if (break_signal.requested()) throw BreakRequested(break_signal.stop_request());
}

}  // namespace teldup
