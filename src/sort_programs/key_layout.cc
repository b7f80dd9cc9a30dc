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

int KeyLayout::compare_from(size_t first, std::string_view left, std::string_view right) const {
  if (first >= length_) return 0;
  for (auto segment = segment_holding(first); segment != segments_.end(); ++segment) {
    const size_t skipped = first > segment->key_start ? first - segment->key_start : 0;
    const size_t column = segment->column + skipped;
    const size_t length = segment->length - skipped;
    // A line too short for the segment holds only a prefix of it, and a
    // string_view compares a prefix lower, bytes as unsigned: missing bytes
    // are lowest.
    const int order =
        present_part(left, column, length).compare(present_part(right, column, length));
    if (order != 0) return order;
  }
  return 0;
}

std::vector<KeyLayout::Segment>::const_iterator KeyLayout::segment_holding(size_t position) const {
  // The last segment that starts at or before the position.
  return std::prev(std::upper_bound(
      segments_.begin(), segments_.end(), position,
      [](size_t wanted, const Segment& candidate) { return wanted < candidate.key_start; }));
}

}  // namespace teldup
