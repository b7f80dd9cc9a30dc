#include "sort_programs/line_order.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "errors/run_error.h"
#include "sort_programs/entry_sort.h"
#include "sort_programs/key_layout.h"
#include "sort_programs/side_by_side.h"

namespace teldup {
namespace {

using Entry = LineOrder::Entry;
static_assert(sizeof(Entry) == 16, "an entry per line must stay small next to the line");

// Entries in [begin, end) are in order on every key byte before
// `first_key_byte`; runs among them that hold equal windows tie on all those
// bytes and still have to be sorted from `first_key_byte` on.
struct PendingRuns {
  size_t begin;
  size_t end;
  size_t first_key_byte;
};

// Runs of at most this many lines are sorted by comparing their keys.
constexpr ptrdiff_t kDirectSortSize = 16;

class LineSorter {
 public:
  LineSorter(const LineTable& lines, const KeyLayout& layout, std::vector<Entry>& entries)
      : lines_(lines), layout_(layout), entries_(entries) {}

  // Sorts a run of entries that tie on every key byte before
  // `first_key_byte` by the window that starts there. Returns whether key
  // bytes remain after the window, to sort the ties that it leaves.
  bool sort_run(Entry* begin, Entry* end, size_t first_key_byte, Threads threads = Threads::kOne) {
    const KeyWindow window = layout_.window_at(first_key_byte);
    if (threads == Threads::kOne) {
      pack_windows(begin, end, window);
    } else {
      Entry* const middle = begin + (end - begin) / 2;
      run_side_by_side([&] { pack_windows(begin, middle, window); },
                       [&] { pack_windows(middle, end, window); });
    }
    // Equal windows go in line order: equal lines then keep their input
    // order, and the next window reads a run's lines front to back.
    if (!std::is_sorted(begin, end, EntryBefore())) sort_entries(begin, end, threads);
    return first_key_byte + layout_.window_bytes() < layout_.length();
  }

  // Sorts every run of ties in `runs` to the end of the key: each run by the
  // next window, then the runs of ties it splits into, and so on; a run of a
  // few lines is finished at once by comparing their keys. Only lines that
  // tie are ever looked at again, and in a large run a line's bytes are read
  // once per window rather than once per comparison.
  //
  // Runs are taken one at a time, each with all the runs it splits into
  // before the next, so only a few pending ranges are ever held, however
  // many runs there are.
  void sort_ties(const PendingRuns& runs) {
    if (runs.begin < runs.end) pending_.push_back(runs);
    while (!pending_.empty()) {
      const PendingRuns next = pending_.back();
      pending_.pop_back();
      Entry* const run = entries_.data() + next.begin;
      Entry* const end = entries_.data() + next.end;
      Entry* const run_end = std::find_if(
          run + 1, end, [run](const Entry& entry) { return !same_window(entry, *run); });
      if (run_end != end) pending_.push_back({index_of(run_end), next.end, next.first_key_byte});
      if (run_end - run > kDirectSortSize) {
        if (sort_run(run, run_end, next.first_key_byte)) {
          pending_.push_back(
              {index_of(run), index_of(run_end), next.first_key_byte + layout_.window_bytes()});
        }
      } else if (run_end - run > 1) {
        sort_directly(run, run_end, next.first_key_byte);
      }
    }
  }

 private:
  size_t index_of(const Entry* entry) const { return static_cast<size_t>(entry - entries_.data()); }

  // A few lines are sorted to the end of the key by comparing them: their
  // bytes are fetched once, where a window at a time would fetch them again
  // and again.
  void sort_directly(Entry* begin, Entry* end, size_t first_key_byte) {
    std::sort(begin, end, [&](const Entry& left, const Entry& right) {
      const int order =
          layout_.compare_from(first_key_byte, lines_.line(left.line), lines_.line(right.line));
      return order != 0 ? order < 0 : left.line < right.line;
    });
  }

  void pack_windows(Entry* begin, Entry* end, const KeyWindow& window) {
    for (Entry* entry = begin; entry != end; ++entry) {
      const PackedWindow packed = window.pack(lines_.line(entry->line));
      entry->high = packed.high;
      entry->low = packed.low;
    }
  }

  const LineTable& lines_;
  const KeyLayout& layout_;
  std::vector<Entry>& entries_;
  std::vector<PendingRuns> pending_;
};

// Cuts [begin, end) into about `pieces` ranges at starts of runs of equal
// windows, so that no run is cut: at each even step the cut goes both to the
// start of the run there and past its end, which makes a run longer than a
// step a range of its own.
std::vector<size_t> cut_between_runs(const std::vector<Entry>& entries, size_t begin, size_t end,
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

// Sorts the runs of ties in [begin, end) from `first_key_byte` on with two
// threads. The runs are independent of one another: they are cut into many
// pieces beforehand, and the threads take the next piece as they become
// free. A run too large to leave to one thread (a key that many lines
// share, such as a blank phone number) is sorted on its next window by both
// threads first, and the ties inside it are then shared out the same way.
void sort_ties_side_by_side(const LineTable& lines, const KeyLayout& layout,
                            std::vector<Entry>& entries, size_t begin, size_t end,
                            size_t first_key_byte) {
  constexpr size_t kPieces = 256;
  const size_t large_run = std::max<size_t>((end - begin) / 16, 4096);
  const std::vector<size_t> cuts = cut_between_runs(entries, begin, end, kPieces);
  std::vector<size_t> shared_pieces;
  for (size_t piece = 0; piece + 1 < cuts.size(); ++piece) {
    Entry* const run = entries.data() + cuts[piece];
    Entry* const run_end = entries.data() + cuts[piece + 1];
    if (run_end - run < static_cast<ptrdiff_t>(large_run) || !same_window(*run, run_end[-1])) {
      shared_pieces.push_back(piece);
    } else if (LineSorter(lines, layout, entries)
                   .sort_run(run, run_end, first_key_byte, Threads::kTwo)) {
      sort_ties_side_by_side(lines, layout, entries, cuts[piece], cuts[piece + 1],
                             first_key_byte + layout.window_bytes());
    }
  }
  std::atomic<size_t> next{0};
  auto sort_pieces = [&] {
    LineSorter sorter(lines, layout, entries);
    for (size_t index = next++; index < shared_pieces.size(); index = next++) {
      const size_t piece = shared_pieces[index];
      sorter.sort_ties({cuts[piece], cuts[piece + 1], first_key_byte});
    }
  };
  run_side_by_side(sort_pieces, sort_pieces);
}

}  // namespace

LineOrder sort_lines(const LineTable& lines, const std::vector<SortKey>& keys) {
  if (lines.line_count() > std::numeric_limits<uint32_t>::max()) {
    throw RunError(ErrorNumber::kOutOfMemory, "too many lines to sort");
  }
  std::vector<Entry> entries;
  entries.reserve(lines.line_count());
  for (size_t number = 0; number < lines.line_count(); ++number) {
    entries.push_back({0, 0, static_cast<uint32_t>(number)});
  }
  const KeyLayout layout(keys, lines.shortest_line(), lines.longest_line());
  Entry* const end = entries.data() + entries.size();
  if (entries.size() > 1 && layout.length() > 0 &&
      LineSorter(lines, layout, entries).sort_run(entries.data(), end, 0, Threads::kTwo)) {
    sort_ties_side_by_side(lines, layout, entries, 0, entries.size(), layout.window_bytes());
  }
  return LineOrder(std::move(entries));
}

}  // namespace teldup
