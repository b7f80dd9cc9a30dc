#pragma once

#include <atomic>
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

// Cuts [0, count) at its middle and runs `work(0, 0, middle)` and
// `work(1, middle, count)` side by side: the half's number, then its
// bounds. For work on `lines` lines, as above.
template <typename Work>
void run_on_halves(size_t lines, size_t count, Work&& work) {
  const size_t middle = count / 2;
  run_side_by_side(
      lines, [&] { work(0, 0, middle); }, [&] { work(1, middle, count); });
}

// Runs `work(thread, index)` for every index of [0, count), two threads
// (numbered 0 and 1, for what each keeps of its own) taking the next index
// from one counter as they become free. For work on `lines` lines, as
// above. Once `work` raises on one thread, the other stops before its next
// index, and the exception is passed on.
template <typename Work>
void share_out(size_t lines, size_t count, Work&& work) {
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  auto take_indices = [&](size_t thread) {
    try {
      for (size_t index = next++; index < count && !failed; index = next++) work(thread, index);
    } catch (...) {
      failed = true;
      throw;
    }
  };
  run_side_by_side(
      lines, [&] { take_indices(0); }, [&] { take_indices(1); });
}

}  // namespace teldup
