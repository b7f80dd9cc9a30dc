#include "sort_programs/line_order.h"

#include <algorithm>
#include <limits>

#include "errors/run_error.h"
#include "sort_programs/entry_sort.h"
#include "sort_programs/key_layout.h"

namespace teldup {
namespace {

using Entry = LineOrder::Entry;

// Entries in [begin, end) are in order on every key byte before
// `first_key_byte`; runs among them that hold equal windows tie on all those
// bytes and still have to be sorted from `first_key_byte` on.
struct PendingRuns {
  size_t begin;
  size_t end;
  size_t first_key_byte;
};

class LineSorter {
 public:
  LineSorter(const LineTable& lines, const KeyLayout& layout, std::vector<Entry>& entries)
      : lines_(lines), layout_(layout), entries_(entries) {}

  // Sorts the entries by one window of key bytes at a time: the whole input
  // by the first window, then each run of lines that tie on it by the next
  // window, and so on. Only lines that tie are ever looked at again, and a
  // line's bytes are read once per window rather than once per comparison.
  //
  // Runs are taken one at a time, each with all the runs it splits into
  // before the next, so only a few pending ranges are ever held, however
  // many runs there are.
  void sort() {
    // All entries start with equal (empty) windows: one run of everything.
    if (layout_.length() > 0) pending_.push_back({0, entries_.size(), 0});
    while (!pending_.empty()) {
      const PendingRuns runs = pending_.back();
      pending_.pop_back();
      Entry* const run = entries_.data() + runs.begin;
      Entry* const end = entries_.data() + runs.end;
      Entry* const run_end = std::find_if(
          run + 1, end, [run](const Entry& entry) { return !same_window(entry, *run); });
      if (run_end != end) pending_.push_back({index_of(run_end), runs.end, runs.first_key_byte});
      if (run_end - run > 1) sort_run(run, run_end, end, runs.first_key_byte);
    }
  }

 private:
  size_t index_of(const Entry* entry) const { return static_cast<size_t>(entry - entries_.data()); }

  // Sorts the run [begin, end); the runs up to `runs_end` come next.
  void sort_run(Entry* begin, Entry* end, const Entry* runs_end, size_t first_key_byte) {
    pack_windows(begin, end, runs_end, layout_.window_at(first_key_byte));
    const size_t next_key_byte = first_key_byte + layout_.window_bytes();
    if (next_key_byte >= layout_.length()) {
      // Ties are equal lines: they go in input order, and the run is done.
      if (!std::is_sorted(begin, end, EntryBefore())) sort_entries(begin, end, TieOrder::kByLine);
      return;
    }
    // Ties are sorted again on the next window, so their order does not matter yet.
    if (!std::is_sorted(begin, end, WindowBefore())) sort_entries(begin, end, TieOrder::kAny);
    pending_.push_back({index_of(begin), index_of(end), next_key_byte});
  }

  // After the first window, a run's lines lie all over the input, and
  // fetching each one from memory is what packing costs. Most runs are a
  // handful of lines, so the lines asked for ahead are those of the next
  // runs too, which are packed on the same columns soon after: the fetches
  // overlap instead of following one another.
  void pack_windows(Entry* begin, Entry* end, const Entry* runs_end, const KeyWindow& window) {
    constexpr ptrdiff_t kPrefetchDistance = 32;
    for (Entry* entry = begin; entry != end; ++entry) {
      if (runs_end - entry > kPrefetchDistance) {
        lines_.prefetch(entry[kPrefetchDistance].line, window.first_column(), window.last_column());
      }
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

}  // namespace

LineOrder sort_lines(const LineTable& lines, const std::vector<SortKey>& keys) {
  if (lines.line_count() > std::numeric_limits<uint32_t>::max()) {
    throw RunError(ErrorNumber::kOutOfMemory, "too many lines to sort");
  }
  std::vector<Entry> entries(lines.line_count());
  for (size_t number = 0; number < entries.size(); ++number) {
    entries[number] = {0, 0, static_cast<uint32_t>(number)};
  }
  const KeyLayout layout(keys, lines.shortest_line(), lines.longest_line());
  LineSorter(lines, layout, entries).sort();
  return LineOrder(std::move(entries));
}

}  // namespace teldup
