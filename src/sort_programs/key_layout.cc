#include "sort_programs/key_layout.h"

#include <algorithm>
#include <iterator>

namespace teldup {
namespace {

// The bytes that `line` holds of columns [column, column + length).
std::string_view present_part(std::string_view line, size_t column, size_t length) {
  if (column >= line.size()) return {};
  return line.substr(column, length);
}

// Compares columns [column, column + length) of two lines. A line too short
// for them holds only a prefix, and a string_view compares a prefix lower,
// bytes as unsigned: missing bytes are lowest.
int compare_part(std::string_view left, std::string_view right, size_t column, size_t length) {
  return present_part(left, column, length).compare(present_part(right, column, length));
}

}  // namespace

KeyLayout::KeyLayout(const std::vector<SortKey>& keys, size_t longest_line) {
  const std::vector<SortKey> whole_line = {{1, longest_line}};
  for (const SortKey& key : keys.empty() ? whole_line : keys) {
    const uint64_t column = key.column - 1;
    if (column >= longest_line) continue;
    const size_t length =
        static_cast<size_t>(std::min<uint64_t>(key.length, longest_line - column));
    segments_.push_back({static_cast<size_t>(column), length, length_});
    length_ += length;
  }
}

size_t KeyLayout::column_of(size_t position) const {
  const auto segment = segment_holding(position);
  return segment->column + (position - segment->key_start);
}

KeyLayout::Comparer KeyLayout::comparer_from(size_t first) const {
  if (first >= length_) return Comparer(segments_.end(), segments_.end(), 0, 0);
  const SegmentIterator segment = segment_holding(first);
  const size_t skipped = first - segment->key_start;
  return Comparer(segment, segments_.end(), segment->column + skipped, segment->length - skipped);
}

int KeyLayout::Comparer::operator()(std::string_view left, std::string_view right) const {
  if (first_ == end_) return 0;
  int order = compare_part(left, right, column_, length_);
  for (SegmentIterator segment = first_ + 1; order == 0 && segment != end_; ++segment) {
    order = compare_part(left, right, segment->column, segment->length);
  }
  return order;
}

KeyLayout::SegmentIterator KeyLayout::segment_holding(size_t position) const {
  // The last segment that starts at or before the position.
  return std::prev(std::upper_bound(
      segments_.begin(), segments_.end(), position,
      [](size_t wanted, const Segment& candidate) { return wanted < candidate.key_start; }));
}

}  // namespace teldup
