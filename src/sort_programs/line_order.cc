#include "sort_programs/line_order.h"

#include <algorithm>
#include <limits>

#include "errors/run_error.h"
#include "sort_programs/key_layout.h"

namespace teldup {
namespace {

using Entry = LineOrder::Entry;

// Lines that agree on every key byte before `first_key_byte` and still have
// to be put in order; they lie in input order.
struct Group {
  size_t begin;
  size_t end;
  size_t first_key_byte;
};

bool window_before(const Entry& left, const Entry& right) { return left.window < right.window; }

// Equal windows fall back on the line number, so the unstable std::sort
// still keeps equal lines in input order.
bool entry_before(const Entry& left, const Entry& right) {
  return left.window != right.window ? left.window < right.window : left.line < right.line;
}

class LineSorter {
 public:
  LineSorter(const LineTable& lines, const KeyLayout& layout, std::vector<Entry>& entries)
      : lines_(lines), layout_(layout), entries_(entries) {}

  // Sorts the entries by one window of key bytes at a time: the whole input
  // by the first window, then each run of lines that tie on it by the next
  // window, and so on. Only lines that tie are ever looked at again, and a
  // line's bytes are read once per window rather than once per comparison.
  void sort() {
    if (entries_.size() > 1 && layout_.length() > 0) pending_.push_back({0, entries_.size(), 0});
    while (!pending_.empty()) {
      const Group group = pending_.back();
      pending_.pop_back();
      sort_group(group);
    }
  }

 private:
  void sort_group(const Group& group) {
    const auto begin = entries_.begin() + group.begin;
    const auto end = entries_.begin() + group.end;
    const KeyWindow window = layout_.window_at(group.first_key_byte);
    for (auto entry = begin; entry != end; ++entry) entry->window = window.pack(lines_.line(entry->line));
    if (!std::is_sorted(begin, end, window_before)) std::sort(begin, end, entry_before);

    const size_t next_key_byte = group.first_key_byte + kBytesPerWindow;
    if (next_key_byte >= layout_.length()) return;  // ties are equal lines, already in input order
    for (auto run = begin; run != end;) {
      const auto run_end = std::find_if(run + 1, end, [&](const Entry& entry) {
        return entry.window != run->window;
      });
      if (run_end - run > 1) {
        pending_.push_back({static_cast<size_t>(run - entries_.begin()),
                            static_cast<size_t>(run_end - entries_.begin()), next_key_byte});
      }
      run = run_end;
    }
  }

  const LineTable& lines_;
  const KeyLayout& layout_;
  std::vector<Entry>& entries_;
  std::vector<Group> pending_;
};

}  // namespace

LineOrder sort_lines(const LineTable& lines, const std::vector<SortKey>& keys) {
  if (lines.line_count() > std::numeric_limits<uint32_t>::max()) {
    throw RunError(ErrorNumber::kOutOfMemory, "too many lines to sort");
  }
  std::vector<Entry> entries(lines.line_count());
  for (size_t number = 0; number < entries.size(); ++number) {
    entries[number] = {0, static_cast<uint32_t>(number)};
  }
  const KeyLayout layout(keys, lines.longest_line());
  LineSorter(lines, layout, entries).sort();
  return LineOrder(std::move(entries));
}

}  // namespace teldup
