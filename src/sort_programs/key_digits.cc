#include "sort_programs/key_digits.h"

#include <algorithm>
#include <cstring>

#include "sort_programs/side_by_side.h"

namespace teldup {

// Which byte values occur at each coded key position of some lines, and
// whether some line lacks the position: one flat table, 257 flags a
// position, the last for "missing".
struct Occurrences {
  static constexpr size_t kMissing = 256;
  static constexpr size_t kStride = 257;

  explicit Occurrences(size_t positions) : flags(positions * kStride, 0) {}

  void add(const Occurrences& other) {
    for (size_t index = 0; index < flags.size(); ++index) flags[index] |= other.flags[index];
  }
  bool seen(size_t position, size_t value) const { return flags[position * kStride + value] != 0; }
  bool missing(size_t position) const { return seen(position, kMissing); }

  std::vector<unsigned char> flags;
};

namespace {

// Key positions whose columns follow one another.
struct ColumnRun {
  size_t column;
  size_t length;
  size_t first_position;
};

std::vector<ColumnRun> column_runs(const std::vector<size_t>& columns) {
  std::vector<ColumnRun> runs;
  for (size_t position = 0; position < columns.size(); ++position) {
    if (!runs.empty() && runs.back().column + runs.back().length == columns[position]) {
      ++runs.back().length;
    } else {
      runs.push_back({columns[position], 1, position});
    }
  }
  return runs;
}

// Notes the bytes of lines [begin, end) at the key positions' `columns`,
// every line being long enough for every column. Neighbouring lines often
// agree on a whole key (the lines of one user share the name and the date):
// such a run of columns has been noted with the line before.
void note_long_lines(const LineTable& lines, const std::vector<size_t>& columns, size_t begin,
                     size_t end, Occurrences& occurrences) {
  const std::vector<ColumnRun> runs = column_runs(columns);
  unsigned char* const flags = occurrences.flags.data();
  const unsigned char* previous = nullptr;
  for (size_t number = begin; number < end; ++number) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(lines.line(number).data());
    for (const ColumnRun& run : runs) {
      if (previous != nullptr &&
          std::memcmp(previous + run.column, bytes + run.column, run.length) == 0) {
        continue;
      }
      unsigned char* position_flags = flags + run.first_position * Occurrences::kStride;
      for (size_t offset = 0; offset < run.length; ++offset) {
        position_flags[bytes[run.column + offset]] = 1;
        position_flags += Occurrences::kStride;
      }
    }
    previous = bytes;
  }
}

// The same where some line may be too short for some column.
void note_lines(const LineTable& lines, const std::vector<size_t>& columns, size_t begin,
                size_t end, Occurrences& occurrences) {
  unsigned char* const flags = occurrences.flags.data();
  for (size_t number = begin; number < end; ++number) {
    const std::string_view line = lines.line(number);
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    unsigned char* position_flags = flags;
    for (const size_t column : columns) {
      position_flags[column < line.size() ? bytes[column] : Occurrences::kMissing] = 1;
      position_flags += Occurrences::kStride;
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
  const bool may_be_short =
      !columns.empty() && *std::max_element(columns.begin(), columns.end()) >= shortest_line_;
  auto note = [&](size_t begin, size_t end, Occurrences& occurrences) {
    if (may_be_short) {
      note_lines(lines, columns, begin, end, occurrences);
    } else {
      note_long_lines(lines, columns, begin, end, occurrences);
    }
  };
  Occurrences halves[2] = {Occurrences(columns.size()), Occurrences(columns.size())};
  run_on_halves(lines.line_count(), lines.line_count(),
                [&](size_t half, size_t begin, size_t end) { note(begin, end, halves[half]); });
  halves[0].add(halves[1]);
  learn(halves[0]);
}

void KeyDigits::learn(const Occurrences& occurrences) {
  codes_.resize(occurrences.flags.size() / Occurrences::kStride);
  bits_.resize(codes_.size());
  for (size_t position = 0; position < codes_.size(); ++position) {
    uint16_t next = occurrences.missing(position) ? 1 : 0;  // a missing byte is digit 0
    for (size_t value = 0; value < 256; ++value) {
      codes_[position][value] = next;
      if (occurrences.seen(position, value)) ++next;
    }
    bits_[position] = bits_for(next);
  }
}

KeyDigits::Coding KeyDigits::coding_of(size_t position, size_t column) const {
  if (position < codes_.size()) return {codes_[position].data(), bits_[position]};
  if (column < shortest_line_) return {byte_itself_.data(), 8};
  return {byte_above_missing_.data(), 9};
}

KeyWindow KeyDigits::window_at(size_t first) const {
  KeyWindow window;
  window.first_position_ = first;
  unsigned front_bits = 0;  // of the front digits
  size_t position = first;
  for (; position < layout_.length(); ++position) {
    const size_t column = layout_.column_of(position);
    const Coding coding = coding_of(position, column);
    if (coding.bits > window.unused_bits_) break;
    if (coding.bits == 0) continue;  // the same on every line
    window.digits_.push_back({column, coding.codes, coding.bits});
    window.unused_bits_ -= coding.bits;
    if (window.front_digits_ + 1 == window.digits_.size() && front_bits + coding.bits <= 64) {
      ++window.front_digits_;
      front_bits += coding.bits;
    } else {
      window.back_bits_ += coding.bits;
    }
    if (column >= shortest_line_) window.every_line_long_enough_ = false;
  }
  window.end_position_ = position;
  return window;
}

}  // namespace teldup
