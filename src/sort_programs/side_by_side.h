#pragma once

#include <cstddef>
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

// Below this many lines, a second thread costs more than it saves.
constexpr size_t kLinesWorthTwoThreads = 1 << 14;

// The same for work on `lines` lines, on the calling thread alone when they
// are too few to be worth a second thread.
template <typename Here, typename Beside>
void run_side_by_side(size_t lines, Here&& here, Beside&& beside) {
  if (lines < kLinesWorthTwoThreads) {
    here();
    beside();
    return;
  }
  run_side_by_side(here, beside);
}

}  // namespace teldup
