#include "platform/posix_break_signal.h"

#include <signal.h>

#include <initializer_list>

namespace teldup {
namespace {

volatile sig_atomic_t first_stop_signal = 0;

void note_stop(int signal_number) {
  if (first_stop_signal == 0) first_stop_signal = signal_number;
}

}  // namespace

PosixBreakSignal::PosixBreakSignal() {
  struct sigaction action = {};
  action.sa_handler = note_stop;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait for a child program returns early, so the stop
  // can be passed on to it.
  action.sa_flags = 0;
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    sigaction(signal_number, &action, nullptr);
  }
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

StopRequest PosixBreakSignal::stop_request() const {
  switch (first_stop_signal) {
    case 0:
      return StopRequest::kNone;
    case SIGTERM:
      return StopRequest::kTerminate;
    case SIGHUP:
      return StopRequest::kHangUp;
    default:
      return StopRequest::kBreak;
  }
}

}  // namespace teldup
