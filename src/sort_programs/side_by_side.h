#pragma once

#include <future>
#include <system_error>

namespace teldup {

// Runs `here` on the calling thread and `beside` on a second thread at the
// same time, and returns when both have ended; an exception from either is
// passed on. Where no second thread can be had, runs one after the other.
template <typename Here, typename Beside>
void run_side_by_side(Here&& here, Beside&& beside) {
  std::future<void> other;
  try {
    other = std::async(std::launch::async, [&beside] { beside(); });
  } catch (const std::system_error&) {
    here();
    beside();
    return;
  }
  here();  // should it raise, `other` still waits for `beside` as it goes away
  other.get();
}

}  // namespace teldup
