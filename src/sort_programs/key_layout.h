#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "sort_programs/sort_arguments.h"

namespace teldup {

// A line's sort key is the bytes of its keys, one after the other in
// priority order; comparing keys one by one is comparing these strings.
// A line too short for a key lacks the key's last bytes, and a missing byte
// is lower than any byte. "Key position" p is the p-th byte of that string.
class KeyLayout {
  struct Segment {
    size_t column;  // from 0
    size_t length;
    size_t key_start;  // its first key position
  };
  using SegmentIterator = std::vector<Segment>::const_iterator;

 public:
  // Compares the key bytes from one key position on of two lines. Which
  // segment holds that position, and where in it, is worked out once, when
  // comparer_from() makes the comparer, not at every comparison.
  class Comparer {
   public:
    // Negative, zero or positive as `left` sorts before, with or after
    // `right` on those bytes.
    int operator()(std::string_view left, std::string_view right) const;

   private:
    friend class KeyLayout;
    Comparer(SegmentIterator first, SegmentIterator end, size_t column, size_t length)
        : first_(first), end_(end), column_(column), length_(length) {}

    SegmentIterator first_;  // holds the first position compared; end_ when none is
    SegmentIterator end_;
    size_t column_;  // the first position's column, and the bytes of its segment from there
    size_t length_;
  };

  // `keys` in priority order, or none for the whole line. Bytes beyond the
  // longest line compare alike on every line and are left out, so a key of
  // any length costs nothing extra.
  KeyLayout(const std::vector<SortKey>& keys, size_t longest_line);

  // The number of key positions.
  size_t length() const { return length_; }

  // The column (from 0) of the line that holds key position `position`.
  size_t column_of(size_t position) const;

  // Compares the key bytes from key position `first` on.
  Comparer comparer_from(size_t first) const;

 private:
  // The segment that holds key position `position`.
  SegmentIterator segment_holding(size_t position) const;

  std::vector<Segment> segments_;
  size_t length_ = 0;
};

}  // namespace teldup
