#include "sort_programs/key_digits.h"

#include <algorithm>

#include "sort_programs/side_by_side.h"

namespace teldup {
namespace {

// Which byte values occur at each coded key position of some lines, and
// whether some line lacks the position.
struct Occurrences {
  explicit Occurrences(size_t positions) : seen(positions), missing(positions, false) {
    for (auto& values : seen) values.fill(false);
  }

  void add(const Occurrences& other) {
    for (size_t position = 0; position < seen.size(); ++position) {
      for (size_t value = 0; value < 256; ++value)
        seen[position][value] |= other.seen[position][value];
      missing[position] = missing[position] || other.missing[position];
    }
  }

  std::vector<std::array<bool, 256>> seen;
  std::vector<bool> missing;
};

void note_lines(const LineTable& lines, const std::vector<size_t>& columns, size_t begin,
                size_t end, Occurrences& occurrences) {
  for (size_t number = begin; number < end; ++number) {
    const std::string_view line = lines.line(number);
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    for (size_t position = 0; position < columns.size(); ++position) {
      if (columns[position] < line.size()) {
        occurrences.seen[position][bytes[columns[position]]] = true;
      } else {
        occurrences.missing[position] = true;
      }
    }
  }
}

unsigned bits_for(size_t values) {
  unsigned bits = 0;
  while ((size_t{1} << bits) < values) ++bits;
  return bits;
}

}  // namespace

KeyDigits::KeyDigits(const KeyLayout& layout, const LineTable& lines)
    : layout_(layout), shortest_line_(lines.shortest_line()) {
  for (size_t value = 0; value < 256; ++value) {
    byte_itself_[value] = static_cast<uint16_t>(value);
    byte_above_missing_[value] = static_cast<uint16_t>(value + 1);
  }
  std::vector<size_t> columns(std::min(layout.length(), kCodedPositions));
  for (size_t position = 0; position < columns.size(); ++position) {
    columns[position] = layout.column_of(position);
  }
  Occurrences first_half(columns.size());
  Occurrences second_half(columns.size());
  const size_t middle = lines.line_count() / 2;
  run_side_by_side([&] { note_lines(lines, columns, 0, middle, first_half); },
                   [&] { note_lines(lines, columns, middle, lines.line_count(), second_half); });
  first_half.add(second_half);
  learn(first_half.seen, first_half.missing);
}

void KeyDigits::learn(const std::vector<std::array<bool, 256>>& seen,
                      const std::vector<bool>& missing) {
  codes_.resize(seen.size());
  bits_.resize(seen.size());
  for (size_t position = 0; position < seen.size(); ++position) {
    uint16_t next = missing[position] ? 1 : 0;  // a missing byte is digit 0
    for (size_t value = 0; value < 256; ++value) {
      codes_[position][value] = next;
      if (seen[position][value]) ++next;
    }
    bits_[position] = bits_for(next);
  }
}

KeyDigits::Coding KeyDigits::coding_of(size_t position) const {
  if (position < codes_.size()) return {codes_[position].data(), bits_[position]};
  if (layout_.column_of(position) < shortest_line_) return {byte_itself_.data(), 8};
  return {byte_above_missing_.data(), 9};
}

KeyWindow KeyDigits::window_at(size_t first) const {
  KeyWindow window;
  window.first_position_ = first;
  size_t position = first;
  for (; position < layout_.length(); ++position) {
    const Coding coding = coding_of(position);
    if (coding.bits > window.unused_bits_) break;
    if (coding.bits == 0) continue;  // the same on every line
    const size_t column = layout_.column_of(position);
    window.digits_.push_back({column, coding.codes, coding.bits});
    window.unused_bits_ -= coding.bits;
    if (column >= shortest_line_) window.every_line_long_enough_ = false;
  }
  window.end_position_ = position;
  return window;
}

}  // namespace teldup
