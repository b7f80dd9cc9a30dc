#include "platform/win32_break_signal.h"

#include <windows.h>

#include <atomic>

namespace teldup {
namespace {

std::atomic<bool> stop_asked_for{false};

BOOL WINAPI note_stop(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      stop_asked_for = true;
      return TRUE;
    case CTRL_CLOSE_EVENT:
      stop_asked_for = true;
      // Returning would end the program at once. The system ends it when
      // its time is up, or the program ends first and this thread with it.
      ::Sleep(INFINITE);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

Win32BreakSignal::Win32BreakSignal() {
  // A program started in a new process group inherits Ctrl+C ignored; the
  // operator's Ctrl+C must still reach this one and the programs it starts.
  ::SetConsoleCtrlHandler(nullptr, FALSE);
  ::SetConsoleCtrlHandler(note_stop, TRUE);
}

StopRequest Win32BreakSignal::stop_request() const {
  return stop_asked_for ? StopRequest::kBreak : StopRequest::kNone;
}

}  // namespace teldup
