#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace teldup {

// Lines read at random are asked for this many places ahead of their use:
// about the number of memory fetches in flight per core.
constexpr ptrdiff_t kPrefetchDistance = 16;

// The text without a DOS end-of-file mark: a single Ctrl-Z (byte 26) that is
// the very last byte is dropped; a Ctrl-Z anywhere else is ordinary text.
std::string_view without_end_of_file_mark(std::string_view text);

// The lines of a text held in memory, addressed by number from 0 without
// copying them. A line ends at LF, and a CR just before the LF belongs to the
// line's end; a last line without an end is still a line.
//
// Work files consist of lines of one length (80-byte listing lines), so when
// every line has the same length and the same end, a line's place is
// computed from its number and no table of line starts is kept.
class LineTable {
 public:
  // `text` must outlive the table.
  explicit LineTable(std::string_view text);

  size_t line_count() const { return line_count_; }
  size_t text_size() const { return text_.size(); }

  // Line `number` without its end (LF or CR LF).
  std::string_view line(size_t number) const {
    if (uniform_record_length_ != 0) {
      return {text_.data() + number * uniform_record_length_, uniform_line_length_};
    }
    return varying_line(number);
  }

  // Asks for the bytes of line `number` (its first two cache lines) ahead of
  // their use: a few fetches in flight at once take hardly longer than one.
  void prefetch_line(size_t number) const {
    const std::string_view bytes = line(number);
    __builtin_prefetch(bytes.data());
    if (bytes.size() > 64) __builtin_prefetch(bytes.data() + 64);
  }

  // The length every line has, ends not counted, when they all have one
  // length and one end.
  std::optional<size_t> uniform_line_length() const {
    if (uniform_record_length_ == 0) return std::nullopt;
    return uniform_line_length_;
  }

  // The length of the longest and of the shortest line, ends not counted.
  size_t longest_line() const { return longest_line_; }
  size_t shortest_line() const { return shortest_line_; }

 private:
  bool measure_uniform_lines();
  bool records_match(size_t begin, size_t end, size_t record_length, size_t length) const;
  void index_varying_lines();
  template <typename Offset>
  void record_line_starts(std::vector<Offset>& starts);
  std::string_view varying_line(size_t number) const;

  std::string_view text_;
  size_t line_count_ = 0;
  size_t uniform_record_length_ = 0;  // line and end; 0 when lines differ
  size_t uniform_line_length_ = 0;
  // When lines differ: each line's start, then the text's end; one of them.
  std::vector<uint32_t> narrow_line_starts_;
  std::vector<uint64_t> wide_line_starts_;
  size_t longest_line_ = 0;
  size_t shortest_line_ = 0;
};

}  // namespace teldup
