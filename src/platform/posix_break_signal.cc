#include "platform/posix_break_signal.h"

#include <signal.h>

namespace teldup {
namespace {

volatile sig_atomic_t break_arrived = 0;

void note_break(int) { break_arrived = 1; }

}  // namespace

PosixBreakSignal::PosixBreakSignal() {
  struct sigaction action = {};
  action.sa_handler = note_break;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait for a child program returns early, so the break
  // can be passed on to it.
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
}

bool PosixBreakSignal::requested() const { return break_arrived != 0; }

}  // namespace teldup
