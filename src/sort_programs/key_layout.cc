#include "sort_programs/key_layout.h"

#include <algorithm>
#include <cstring>

namespace teldup {
namespace {

// The bytes that `line` holds of columns [column, column + length).
std::string_view present_part(std::string_view line, size_t column, size_t length) {
  if (column >= line.size()) return {};
  return line.substr(column, length);
}

template <typename Word>
Word fold_digits(const uint32_t* digits, size_t count, size_t digit_bits) {
  Word word = 0;
  for (size_t index = 0; index < count; ++index) {
    word = static_cast<Word>(word << digit_bits | digits[index]);
  }
  return word;
}

}  // namespace

PackedWindow KeyWindow::pack(std::string_view line) const {
  return format_.digit_bits == kByteDigits.digit_bits ? pack_bytes(line) : pack_wide_digits(line);
}

// Every line holds every key byte: the window's bytes are gathered side by
// side and read as two big-endian numbers, without per-byte arithmetic.
PackedWindow KeyWindow::pack_bytes(std::string_view line) const {
  unsigned char bytes[kMostBytesPerWindow] = {};  // bytes past the key's end stay 0
  size_t next = 0;
  for (size_t index = 0; index < run_count_; ++index) {
    std::memcpy(bytes + next, line.data() + runs_[index].column, runs_[index].length);
    next += runs_[index].length;
  }
  uint64_t high = 0;
  for (size_t index = 0; index < 8; ++index) high = high << 8 | bytes[index];
  uint32_t low = 0;
  for (size_t index = 8; index < kMostBytesPerWindow; ++index) low = low << 8 | bytes[index];
  return {high, low};
}

PackedWindow KeyWindow::pack_wide_digits(std::string_view line) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
  std::array<uint32_t, kMostBytesPerWindow> digits{};  // missing bytes and padding stay 0
  size_t next = 0;
  for (size_t index = 0; index < run_count_; ++index) {
    const Run& run = runs_[index];
    const size_t present =
        run.column >= line.size() ? 0 : std::min(run.length, line.size() - run.column);
    for (size_t offset = 0; offset < present; ++offset) {
      digits[next + offset] = bytes[run.column + offset] + 1u;
    }
    next += run.length;
  }
  return {fold_digits<uint64_t>(digits.data(), kWideDigits.high_digits, kWideDigits.digit_bits),
          fold_digits<uint32_t>(digits.data() + kWideDigits.high_digits, kWideDigits.low_digits,
                                kWideDigits.digit_bits)};
}

KeyLayout::KeyLayout(const std::vector<SortKey>& keys, size_t shortest_line, size_t longest_line) {
  const std::vector<SortKey> whole_line = {{1, longest_line}};
  for (const SortKey& key : keys.empty() ? whole_line : keys) {
    const uint64_t column = key.column - 1;
    if (column >= longest_line) continue;
    const size_t length =
        static_cast<size_t>(std::min<uint64_t>(key.length, longest_line - column));
    segments_.push_back({static_cast<size_t>(column), length, length_});
    length_ += length;
    if (column + length > shortest_line) format_ = kWideDigits;  // some line lacks key bytes
  }
}

KeyWindow KeyLayout::window_at(size_t first) const {
  KeyWindow window;
  window.format_ = format_;
  const size_t end = std::min(first + window_bytes(), length_);
  if (first >= end) return window;
  auto segment = segment_holding(first);
  for (size_t position = first; position < end; ++segment) {
    const size_t offset = position - segment->key_start;
    const size_t length = std::min(segment->length - offset, end - position);
    window.runs_[window.run_count_++] = {segment->column + offset, length};
    position += length;
  }
  return window;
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
