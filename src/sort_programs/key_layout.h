#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "sort_programs/sort_arguments.h"

namespace teldup {

// A line's sort key is the bytes of its keys, one after the other in
// priority order; comparing keys one by one is comparing these strings.
// A line too short for a key lacks the key's last bytes, and a missing byte
// is lower than any byte.
//
// To sort without comparing lines over and over, a dozen key bytes at a time
// (a "window") are packed into a 64-bit and a 32-bit number, the first bytes
// in the high bits, so that the numbers compare exactly as the bytes they
// hold. When every line holds every key byte, a byte is packed as itself;
// otherwise byte b is packed as the 9-bit digit b + 1 and a missing byte as
// the digit 0, which keeps missing bytes lowest at the price of fewer bytes
// per window.
struct PackedWindow {
  uint64_t high = 0;
  uint32_t low = 0;
};

constexpr size_t kMostBytesPerWindow = 12;

// How the bytes of a window become digits of the two numbers.
struct DigitFormat {
  size_t digit_bits;   // 8: a byte as itself; 9: byte b as b + 1, a missing byte as 0
  size_t high_digits;  // digits in the 64-bit number
  size_t low_digits;   // digits in the 32-bit number
  size_t window_bytes() const { return high_digits + low_digits; }
};
constexpr DigitFormat kByteDigits = {8, 8, 4};
constexpr DigitFormat kWideDigits = {9, 7, 3};  // 63 of 64 bits and 27 of 32

// Where the key bytes of one window lie in a line, and how they are packed.
class KeyWindow {
 public:
  PackedWindow pack(std::string_view line) const;

  // The columns (from 0) of the window's first and last bytes.
  size_t first_column() const { return run_count_ == 0 ? 0 : runs_[0].column; }
  size_t last_column() const {
    return run_count_ == 0 ? 0 : runs_[run_count_ - 1].column + runs_[run_count_ - 1].length - 1;
  }

 private:
  friend class KeyLayout;
  PackedWindow pack_bytes(std::string_view line) const;
  PackedWindow pack_wide_digits(std::string_view line) const;

  struct Run {
    size_t column;  // from 0
    size_t length;
  };
  std::array<Run, kMostBytesPerWindow> runs_{};
  size_t run_count_ = 0;
  DigitFormat format_ = kByteDigits;
};

// The key bytes of every line, as positions within the line.
class KeyLayout {
 public:
  // `keys` in priority order, or none for the whole line. Bytes beyond the
  // longest line compare alike on every line and are left out, so a key of
  // any length costs nothing extra.
  KeyLayout(const std::vector<SortKey>& keys, size_t shortest_line, size_t longest_line);

  // The number of key bytes.
  size_t length() const { return length_; }

  // The number of key bytes one window holds.
  size_t window_bytes() const { return format_.window_bytes(); }

  // The window over key bytes [first, first + window_bytes()).
  KeyWindow window_at(size_t first) const;

  // Compares the key bytes from `first` on of two lines: negative, zero or
  // positive as `left` sorts before, with or after `right` on them.
  int compare_from(size_t first, std::string_view left, std::string_view right) const;

 private:
  struct Segment {
    size_t column;  // from 0
    size_t length;
    size_t key_start;  // offset of its first byte in the key
  };
  // The segment that holds key byte `position`.
  std::vector<Segment>::const_iterator segment_holding(size_t position) const;

  std::vector<Segment> segments_;
  size_t length_ = 0;
  DigitFormat format_ = kByteDigits;
};

}  // namespace teldup
