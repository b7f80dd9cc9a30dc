#pragma once

#include "sort_programs/line_order.h"

namespace teldup {

// Windows first, then line numbers: input order among equal lines.
struct EntryBefore {
  bool operator()(const LineOrder::Entry& left, const LineOrder::Entry& right) const {
    if (left.high != right.high) return left.high < right.high;
    if (left.low != right.low) return left.low < right.low;
    return left.line < right.line;
  }
};

inline bool same_window(const LineOrder::Entry& left, const LineOrder::Entry& right) {
  return left.high == right.high && left.low == right.low;
}

enum class Threads { kOne, kTwo };

// Sorts entries by window and entries with equal windows by line, in place:
// nothing to do when they are in order already, else a radix sort on the
// window's bytes for large ranges, a comparison sort for small ones. With two threads, the parts
// that the first radix pass splits the range into are shared out.
void sort_entries(LineOrder::Entry* begin, LineOrder::Entry* end, Threads threads = Threads::kOne);

}  // namespace teldup
