#include "sort_programs/line_order.h"

#include <algorithm>
#include <array>
#include <limits>

#include "errors/run_error.h"
#include "sort_programs/entry_sort.h"
#include "sort_programs/key_digits.h"
#include "sort_programs/side_by_side.h"

namespace teldup {
namespace {

using Entry = LineOrder::Entry;
static_assert(sizeof(Entry) == 16, "an entry per line must stay small next to the line");

// Entries in [begin, end) are in order on every key position before window
// `window`; runs among them that hold equal windows tie on all those
// positions and still have to be sorted from that window on.
struct PendingRuns {
  size_t begin;
  size_t end;
  size_t window;
};

// Lines counted, or places, by the top byte of their first window.
using BucketCounts = std::array<size_t, 256>;

// Runs of at most this many lines are sorted by comparing their keys.
constexpr ptrdiff_t kDirectSortSize = 16;
// How many runs of ties a thread sorts between two looks at the break signal.
constexpr int kRunsBetweenStopChecks = 256;

// What every thread of one sort shares: the lines, their key, its digits.
struct SortInputs {
  const LineTable& lines;
  const KeyLayout& layout;
  const KeyDigits& digits;
  const BreakSignal& break_signal;
};

// Sorts the entries of runs of ties, one thread's share of them. The two
// threads' sorters lie side by side: each takes cache lines of its own, so
// that neither one's writes slow the other.
class alignas(64) LineSorter {
 public:
  LineSorter(const SortInputs& inputs, LineOrder& order) : inputs_(inputs), order_(order) {}

  // Sorts a run of entries that tie on every key position before window
  // `window_number` by that window. Returns whether key positions remain after it,
  // to sort the ties that it leaves.
  bool sort_run(Entry* begin, Entry* end, size_t window_number, Threads threads = Threads::kOne) {
    const KeyWindow& window = window_at(window_number);
    if (threads == Threads::kOne) {
      pack_windows(begin, end, window);
    } else {
      const size_t size = static_cast<size_t>(end - begin);
      run_on_halves(size, size, [&](size_t, size_t first, size_t last) {
        pack_windows(begin + first, begin + last, window);
      });
    }
    // Equal windows go in line order: equal lines then keep their input
    // order, and the next window reads a run's lines front to back.
    sort_entries(begin, end, threads);
    return window.end_position() < inputs_.layout.length();
  }

  // Whether the lines of a run, which tie before window `window_number`, are equal
  // on the rest of the key too. Such a run is already in input order.
  bool all_equal_from(const Entry* begin, const Entry* end, size_t window_number) {
    const KeyLayout::Comparer compare =
        inputs_.layout.comparer_from(window_at(window_number).first_position());
    const std::string_view first_line = inputs_.lines.line(begin->line);
    for (const Entry* entry = begin + 1; entry != end; ++entry) {
      if (end - entry > kPrefetchDistance) {
        inputs_.lines.prefetch_line(entry[kPrefetchDistance].line);
      }
      if (compare(first_line, inputs_.lines.line(entry->line)) != 0) {
        return false;
      }
    }
    return true;
  }

  // Sorts every run of ties in `runs` to the end of the key: each run by the
  // next window, then the runs of ties it splits into, and so on; a run of a
  // few lines is finished at once by comparing their keys, and a run whose
  // lines are equal to the end of the key is left as it is. Only lines that
  // tie are ever looked at again, and in a large run a line's bytes are read
  // once per window rather than once per comparison.
  //
  // Runs are taken one at a time, each with all the runs it splits into
  // before the next, so only a few pending ranges are ever held, however
  // many runs there are.
  void sort_ties(const PendingRuns& runs) {
    if (runs.begin < runs.end) pending_.push_back(runs);
    for (int step = 0; !pending_.empty(); ++step) {
      if (step % kRunsBetweenStopChecks == 0) check_for_break(inputs_.break_signal);
      const PendingRuns next = pending_.back();
      pending_.pop_back();
      Entry* const run = order_.begin() + next.begin;
      Entry* const end = order_.begin() + next.end;
      Entry* const run_end = std::find_if(
          run + 1, end, [run](const Entry& entry) { return !same_window(entry, *run); });
      if (run_end != end) pending_.push_back({index_of(run_end), next.end, next.window});
      if (run_end - run <= kDirectSortSize) prefetch_run(run, run_end, end);
      if (run_end - run < 2 || all_equal_from(run, run_end, next.window)) continue;
      if (run_end - run <= kDirectSortSize) {
        sort_directly(run, run_end, next.window);
      } else if (sort_run(run, run_end, next.window)) {
        pending_.push_back({index_of(run), index_of(run_end), next.window + 1});
      }
    }
  }

 private:
  const KeyWindow& window_at(size_t number) {
    while (windows_.size() <= number) {
      windows_.push_back(
          inputs_.digits.window_at(windows_.empty() ? 0 : windows_.back().end_position()));
    }
    return windows_[number];
  }

  size_t index_of(const Entry* entry) const { return static_cast<size_t>(entry - order_.begin()); }

  // The lines of a run of a few, and of the entries that follow it; runs
  // are mostly taken in order, so the lines asked for already are skipped.
  void prefetch_run(const Entry* run, const Entry* run_end, const Entry* end) {
    if (prefetched_to_ < run || prefetched_to_ > run + kPrefetchDistance) prefetched_to_ = run;
    const Entry* const last = std::min(end, std::max(run_end, run + kPrefetchDistance));
    for (; prefetched_to_ < last; ++prefetched_to_) {
      inputs_.lines.prefetch_line(prefetched_to_->line);
    }
  }

  // A few lines are sorted to the end of the key by comparing them: their
  // bytes are fetched once, where a window at a time would fetch them again
  // and again.
  void sort_directly(Entry* begin, Entry* end, size_t window_number) {
    const KeyLayout::Comparer compare =
        inputs_.layout.comparer_from(window_at(window_number).first_position());
    std::sort(begin, end, [&](const Entry& left, const Entry& right) {
      const int order = compare(inputs_.lines.line(left.line), inputs_.lines.line(right.line));
      return order != 0 ? order < 0 : left.line < right.line;
    });
  }

  void pack_windows(Entry* begin, Entry* end, const KeyWindow& window) {
    for (Entry* entry = begin; entry != end; ++entry) {
      if (end - entry > kPrefetchDistance) {
        inputs_.lines.prefetch_line(entry[kPrefetchDistance].line);
      }
      const PackedWindow packed = window.pack(inputs_.lines.line(entry->line));
      entry->high = packed.high;
      entry->low = packed.low;
    }
  }

  const SortInputs& inputs_;
  LineOrder& order_;
  std::vector<KeyWindow> windows_;  // the windows met so far, in key order
  std::vector<PendingRuns> pending_;
  const Entry* prefetched_to_ = nullptr;  // the entries before it have been fetched
};

// Cuts [begin, end) into about `pieces` ranges at starts of runs of equal
// windows, so that no run is cut: at each even step the cut goes both to the
// start of the run there and past its end, which makes a run longer than a
// step a range of its own.
std::vector<size_t> cut_between_runs(const Entry* entries, size_t begin, size_t end,
                                     size_t pieces) {
  auto starts_run = [&](size_t index) {
    return index == begin || index == end || !same_window(entries[index], entries[index - 1]);
  };
  std::vector<size_t> cuts = {begin};
  for (size_t piece = 1; piece < pieces; ++piece) {
    const size_t step = begin + (end - begin) * piece / pieces;
    if (step <= cuts.back()) continue;  // within the run just passed
    size_t run_start = step;
    while (!starts_run(run_start)) --run_start;
    if (run_start > cuts.back()) cuts.push_back(run_start);
    size_t run_end = step;
    while (!starts_run(run_end)) ++run_end;
    if (run_end > cuts.back() && run_end < end) cuts.push_back(run_end);
  }
  cuts.push_back(end);
  return cuts;
}

// Sorts the runs of ties in [begin, end) from window `window` on with two
// threads. The runs are independent of one another: they are cut into many
// pieces beforehand, and the threads take the next piece as they become
// free. A run too large to leave to one thread (a key that many lines
// share, such as a blank phone number) is sorted on its next window by both
// threads first, and the ties inside it are then shared out the same way.
void sort_ties_side_by_side(const SortInputs& inputs, LineOrder& order, size_t begin, size_t end,
                            size_t window) {
  constexpr size_t kPieces = 256;
  const size_t large_run = std::max<size_t>((end - begin) / 16, 4096);
  const std::vector<size_t> cuts = cut_between_runs(order.begin(), begin, end, kPieces);
  std::vector<size_t> shared_pieces;
  for (size_t piece = 0; piece + 1 < cuts.size(); ++piece) {
    Entry* const run = order.begin() + cuts[piece];
    Entry* const run_end = order.begin() + cuts[piece + 1];
    if (run_end - run < static_cast<ptrdiff_t>(large_run) || !same_window(*run, run_end[-1])) {
      shared_pieces.push_back(piece);
      continue;
    }
    check_for_break(inputs.break_signal);
    LineSorter sorter(inputs, order);
    if (!sorter.all_equal_from(run, run_end, window) &&
        sorter.sort_run(run, run_end, window, Threads::kTwo)) {
      sort_ties_side_by_side(inputs, order, cuts[piece], cuts[piece + 1], window + 1);
    }
  }
  LineSorter sorters[2] = {LineSorter(inputs, order), LineSorter(inputs, order)};  // a thread's
  share_out(end - begin, shared_pieces.size(), [&](size_t thread, size_t index) {
    const size_t piece = shared_pieces[index];
    sorters[thread].sort_ties({cuts[piece], cuts[piece + 1], window});
  });
}

// Sorts the entries in the buckets that `bounds` delimit, each bucket by
// itself: the two threads take the buckets in turn, and a bucket of more
// than a sixteenth of the entries is sorted by both, for one thread alone
// would leave the other waiting.
void sort_buckets(LineOrder& order, const std::array<size_t, 257>& bounds) {
  std::vector<size_t> shared;
  for (size_t bucket = 0; bucket < 256; ++bucket) {
    Entry* const begin = order.begin() + bounds[bucket];
    Entry* const end = order.begin() + bounds[bucket + 1];
    if (end - begin > static_cast<ptrdiff_t>(order.size() / 16)) {
      sort_entries(begin, end, Threads::kTwo);
    } else {
      shared.push_back(bucket);
    }
  }
  share_out(order.size(), shared.size(), [&](size_t, size_t index) {
    sort_entries(order.begin() + bounds[shared[index]], order.begin() + bounds[shared[index] + 1]);
  });
}

// Counts the lines [begin, end) by the top byte of their `first` window.
void count_top_bytes(const LineTable& lines, const KeyWindow& first, size_t begin, size_t end,
                     BucketCounts& counts) {
  for (size_t number = begin; number < end; ++number) {
    ++counts[first.pack_top_byte(lines.line(number))];
  }
}

// Numbers the lines [begin, end) and packs their `first` window into
// `order`, each entry going to the next free place of its top byte's
// bucket: `next_free` starts at where the bucket's share of these lines
// begins.
void number_and_pack(const LineTable& lines, const KeyWindow& first, size_t begin, size_t end,
                     BucketCounts& next_free, LineOrder& order) {
  Entry* const entries = order.begin();
  for (size_t number = begin; number < end; ++number) {
    const PackedWindow packed = first.pack(lines.line(number));
    entries[next_free[packed.high >> 56]++] = {packed.high, packed.low,
                                               static_cast<uint32_t>(number)};
  }
}

// Packs every line's `first` window and sorts the entries on it. The two
// halves of the input are counted by the top byte of the window side by
// side, then packed side by side straight into the buckets of that byte,
// the first half's lines before the second's: each bucket is then in input
// order, and the buckets are sorted each by itself.
void sort_first_window(const LineTable& lines, const KeyWindow& first, LineOrder& order,
                       const BreakSignal& break_signal) {
  BucketCounts counts[2] = {};  // of each half
  run_on_halves(order.size(), order.size(), [&](size_t half, size_t begin, size_t end) {
    count_top_bytes(lines, first, begin, end, counts[half]);
  });
  std::array<size_t, 257> bounds{};
  for (size_t bucket = 0; bucket < 256; ++bucket) {
    bounds[bucket + 1] = bounds[bucket] + counts[0][bucket] + counts[1][bucket];
  }
  BucketCounts next_free[2];  // of each half
  for (size_t bucket = 0; bucket < 256; ++bucket) {
    next_free[0][bucket] = bounds[bucket];
    next_free[1][bucket] = bounds[bucket] + counts[0][bucket];
  }
  run_on_halves(order.size(), order.size(), [&](size_t half, size_t begin, size_t end) {
    number_and_pack(lines, first, begin, end, next_free[half], order);
  });
  check_for_break(break_signal);
  sort_buckets(order, bounds);
}

}  // namespace

LineOrder sort_lines(const LineTable& lines, const std::vector<SortKey>& keys,
                     const BreakSignal& break_signal) {
  if (lines.line_count() > std::numeric_limits<uint32_t>::max()) {
    throw RunError(ErrorNumber::kOutOfMemory, "too many lines to sort");
  }
  LineOrder order(lines.line_count());
  const KeyLayout layout(keys, lines.longest_line());
  const KeyDigits digits(layout, lines);
  const KeyWindow first = digits.window_at(0);
  sort_first_window(lines, first, order, break_signal);
  check_for_break(break_signal);
  if (order.size() > 1 && first.end_position() < layout.length()) {
    const SortInputs inputs{lines, layout, digits, break_signal};
    sort_ties_side_by_side(inputs, order, 0, order.size(), 1);
  }
  return order;
}

}  // namespace teldup
