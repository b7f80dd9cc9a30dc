#pragma once

namespace teldup {

// Why a run has been asked to stop.
enum class StopRequest {
  kNone,
  kBreak,      // the operator pressed Ctrl+C or Ctrl+Break
  kTerminate,  // the system asked the program to end
  kHangUp,     // the terminal or console that started the program went away
};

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

}  // namespace teldup
