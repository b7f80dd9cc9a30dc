#pragma once

#include "platform/break_signal.h"

namespace teldup {

// Catches SIGINT (Ctrl+C / Ctrl+Break), SIGTERM and SIGHUP from the moment it
// is constructed; stop_request() tells which of them arrived first. SIGPIPE
// and SIGXFSZ are ignored from then on, so that writing to a closed pipe or
// past the file size limit is a failed write, not the end of the program.
class PosixBreakSignal : public BreakSignal {
 public:
  PosixBreakSignal();
  StopRequest stop_request() const override;
};

}  // namespace teldup
