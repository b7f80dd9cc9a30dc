#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/break_signal.h"
#include "sort_programs/line_table.h"
#include "sort_programs/sort_arguments.h"

namespace teldup {

// The order in which a sort writes the lines of its input.
class LineOrder {
 public:
  // One line being placed: the key digits it is being sorted on, packed as
  // a window (see key_digits.h), and its number. 16 bytes, for the input
  // itself is most of the memory a sort takes.
  struct Entry {
    uint64_t high;
    uint32_t low;
    uint32_t line;
  };

  // Room for `size` entries, not yet filled.
  explicit LineOrder(size_t size) : entries_(new Entry[size]), size_(size) {}

  size_t size() const { return size_; }
  // The number of the line that goes to `position` (both from 0).
  size_t line_at(size_t position) const { return entries_[position].line; }

  Entry* begin() { return entries_.get(); }
  Entry* end() { return entries_.get() + size_; }

 private:
  std::unique_ptr<Entry[]> entries_;
  size_t size_;
};

// Sorts the lines by `keys` in priority order, or by the whole line when
// there is no key: bytes compare unsigned and ascending, and lines equal on
// every key keep their input order. Raises RunError (error 7) when there are
// more lines than one sort can number, and BreakRequested soon after
// `break_signal` asks for a stop.
LineOrder sort_lines(const LineTable& lines, const std::vector<SortKey>& keys,
                     const BreakSignal& break_signal);

}  // namespace teldup
