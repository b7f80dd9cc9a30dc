#pragma once

namespace teldup {

// Tells whether the operator has asked to stop the run (Ctrl+Break, SIGINT).
class BreakSignal {
 public:
  virtual ~BreakSignal() = default;
  virtual bool requested() const = 0;
};

}  // namespace teldup
