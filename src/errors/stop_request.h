#pragma once

namespace teldup {

// Why a run, or a sort, has been asked to stop.
enum class StopRequest {
  kNone,
  kBreak,      // the operator pressed Ctrl+C or Ctrl+Break
  kTerminate,  // the system asked the program to end
  kHangUp,     // the terminal or console that started the program went away
};

}  // namespace teldup
