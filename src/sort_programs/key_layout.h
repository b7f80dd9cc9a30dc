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
// To sort without comparing lines over and over, a few key bytes at a time
// are packed into one number (a "window"): byte b becomes the digit b + 1,
// a missing byte the digit 0, and the digits are read in base 257. Numbers
// then compare exactly as the bytes they hold, missing bytes included.
constexpr size_t kBytesPerWindow = 7;  // 257^7 < 2^64 <= 257^8

// Where the key bytes [first, first + kBytesPerWindow) of a line lie.
class KeyWindow {
 public:
  // The window's bytes packed into one number, as described above.
  uint64_t pack(std::string_view line) const;

 private:
  friend class KeyLayout;
  struct Run {
    size_t column;  // from 0
    size_t length;
  };
  std::array<Run, kBytesPerWindow> runs_{};
  size_t run_count_ = 0;
  size_t padding_ = 0;  // positions past the key's end, packed as missing bytes
};

// The key bytes of every line, as positions within the line.
class KeyLayout {
 public:
  // `keys` in priority order, or none for the whole line. `longest_line`
  // bounds the key: bytes that no line holds compare alike on every line
  // and are left out, so a key of any length costs nothing extra.
  KeyLayout(const std::vector<SortKey>& keys, size_t longest_line);

  // The number of key bytes.
  size_t length() const { return length_; }

  // The window over key bytes [first, first + kBytesPerWindow).
  KeyWindow window_at(size_t first) const;

 private:
  struct Segment {
    size_t column;     // from 0
    size_t length;
    size_t key_start;  // offset of its first byte in the key
  };
  std::vector<Segment> segments_;
  size_t length_ = 0;
};

}  // namespace teldup
