#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "sort_programs/key_layout.h"
#include "sort_programs/line_table.h"

namespace teldup {

// To sort without comparing lines over and over, the key bytes of a line are
// turned into digits, and as many digits as fit are packed into a 64-bit and
// a 32-bit number (a "window"), the first digits in the high bits, so that
// the numbers compare exactly as the key bytes they hold.
//
// A byte's digit is its rank among the byte values that occur at that key
// position in the input, and a missing byte (a line too short) is the digit
// below every rank. So a position where the input holds only digits and
// blanks takes 4 bits, one with letters 5 or 6, and a position where every
// line holds the same byte takes none. Any input is coded exactly; the ranks
// only make windows hold more key bytes. Positions beyond the first
// kCodedPositions keep the byte itself as digit (plus one where some line
// may lack it).
struct PackedWindow {
  uint64_t high = 0;
  uint32_t low = 0;
};

constexpr size_t kWindowBits = 96;
constexpr size_t kCodedPositions = 128;

// The key positions [first_position(), end_position()) packed as one window.
class KeyWindow {
 public:
  PackedWindow pack(std::string_view line) const {
    return every_line_long_enough_ ? pack_digits<false>(line) : pack_digits<true>(line);
  }

  // The first 8 bits of what pack() gives, without packing the rest.
  unsigned pack_top_byte(std::string_view line) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    unsigned top = 0;
    unsigned bits = 0;
    for (const Digit& digit : digits_) {
      const unsigned code = digit.column >= line.size() ? 0 : digit.codes[bytes[digit.column]];
      top = top << digit.bits | code;
      bits += digit.bits;
      if (bits >= 8) return (top >> (bits - 8)) & 0xFF;
    }
    return top << (8 - bits);
  }

  size_t first_position() const { return first_position_; }
  size_t end_position() const { return end_position_; }

 private:
  friend class KeyDigits;

  struct Digit {
    size_t column;
    const uint16_t* codes;  // by byte value
    unsigned bits;
  };

  // Digits [first, end) as one number.
  template <bool kLineMayBeShort>
  uint64_t fold(const unsigned char* bytes, size_t size, size_t first, size_t end) const {
    uint64_t folded = 0;
    for (size_t index = first; index < end; ++index) {
      const Digit& digit = digits_[index];
      const unsigned code =
          kLineMayBeShort && digit.column >= size ? 0 : digit.codes[bytes[digit.column]];
      folded = folded << digit.bits | code;
    }
    return folded;
  }

  // The digits are folded in two 64-bit numbers, which are put together
  // once: cheaper than shifting a 128-bit number digit by digit.
  template <bool kLineMayBeShort>
  PackedWindow pack_digits(std::string_view line) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    const uint64_t front = fold<kLineMayBeShort>(bytes, line.size(), 0, front_digits_);
    const uint64_t back = fold<kLineMayBeShort>(bytes, line.size(), front_digits_, digits_.size());
    const unsigned __int128 packed = ((static_cast<unsigned __int128>(front) << back_bits_) | back)
                                     << unused_bits_;
    return {static_cast<uint64_t>(packed >> 32), static_cast<uint32_t>(packed)};
  }

  std::vector<Digit> digits_;
  unsigned unused_bits_ = kWindowBits;
  size_t front_digits_ = 0;  // the leading digits that fit in 64 bits
  unsigned back_bits_ = 0;   // of the digits after them
  size_t first_position_ = 0;
  size_t end_position_ = 0;
  bool every_line_long_enough_ = true;
};

struct Occurrences;

// The digits of every key position, learnt from the lines to be sorted.
class KeyDigits {
 public:
  // Reads every line once (with two threads where it can).
  KeyDigits(const KeyLayout& layout, const LineTable& lines);

  // The window that starts at key position `first` and holds as many of the
  // following positions as fit.
  KeyWindow window_at(size_t first) const;

 private:
  struct Coding {
    const uint16_t* codes;
    unsigned bits;
  };
  // Of key position `position`, which is column `column` of a line.
  Coding coding_of(size_t position, size_t column) const;
  void learn(const Occurrences& occurrences);

  const KeyLayout& layout_;
  size_t shortest_line_;
  std::vector<std::array<uint16_t, 256>> codes_;  // of the first kCodedPositions positions
  std::vector<unsigned> bits_;
  std::array<uint16_t, 256> byte_itself_{};
  std::array<uint16_t, 256> byte_above_missing_{};
};

}  // namespace teldup
