#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sort_programs/line_table.h"
#include "sort_programs/sort_arguments.h"

namespace teldup {

// The order in which a sort writes the lines of its input.
class LineOrder {
 public:
  // One line being placed: the key bytes it is being sorted on, packed as a
  // window (see key_layout.h), and its number. 16 bytes, for the input
  // itself is most of the memory a sort takes.
  struct Entry {
    uint64_t high;
    uint32_t low;
    uint32_t line;
  };

  explicit LineOrder(std::vector<Entry> entries) : entries_(std::move(entries)) {}

  size_t size() const { return entries_.size(); }
  // The number of the line that goes to `position` (both from 0).
  size_t line_at(size_t position) const { return entries_[position].line; }

 private:
  std::vector<Entry> entries_;
};

// Sorts the lines by `keys` in priority order, or by the whole line when
// there is no key: bytes compare unsigned and ascending, and lines equal on
// every key keep their input order. Raises RunError (error 7) when there are
// more lines than one sort can number.
LineOrder sort_lines(const LineTable& lines, const std::vector<SortKey>& keys);

}  // namespace teldup
