#pragma once

#include <windows.h>

#include "platform/output_sink.h"
#include "platform/terminal_console_device.h"

namespace teldup {

// The cursor moved by the console functions, for a console that cannot
// switch virtual-terminal processing on (Windows before 10). What the sink
// holds is written out first, so that text and cursor keep their order.
class Win32ConsoleControls : public CursorControls {
 public:
  Win32ConsoleControls(OutputSink& sink, HANDLE console) : sink_(sink), console_(console) {}
  void clear_window() override;
  void move_to_column(int column) override;

 private:
  OutputSink& sink_;
  HANDLE console_;
};

}  // namespace teldup
