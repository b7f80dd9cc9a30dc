#pragma once

#include "platform/break_signal.h"

namespace teldup {

// Catches Ctrl+C and Ctrl+Break, and the closing of the console window, from
// the moment it is constructed. Each is a break: the run stops at its next
// step and ends with status 130, the exit statuses on Windows being 0, 1 and
// 130 only. A closed console ends the program a few seconds after the event
// whatever it does, so the handler holds the system off until the program
// has ended by itself, as far as the system allows.
class Win32BreakSignal : public BreakSignal {
 public:
  Win32BreakSignal();
  StopRequest stop_request() const override;
};

}  // namespace teldup
