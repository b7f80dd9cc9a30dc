#pragma once

#include "platform/break_signal.h"

namespace teldup {

// Catches SIGINT (Ctrl+C / Ctrl+Break) from the moment it is constructed;
// requested() tells whether one has arrived since.
class PosixBreakSignal : public BreakSignal {
 public:
  PosixBreakSignal();
  bool requested() const override;
};

}  // namespace teldup
