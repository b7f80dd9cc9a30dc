#include "sort_programs/line_table.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/end_of_file_mark.h"
#include "sort_programs/side_by_side.h"

namespace teldup {
namespace {

// The offset just past the end of the line that starts at `start`: past its
// LF, or the text's end for a last line without one.
size_t end_of_record(std::string_view text, size_t start) {
  const void* line_feed = std::memchr(text.data() + start, '\n', text.size() - start);
  if (line_feed == nullptr) return text.size();
  return static_cast<size_t>(static_cast<const char*>(line_feed) - text.data()) + 1;
}

// The length of the line in [start, end) without its LF or CR LF.
size_t line_length(std::string_view text, size_t start, size_t end) {
  if (end > start && text[end - 1] == '\n') {
    --end;
    if (end > start && text[end - 1] == '\r') --end;
  }
  return end - start;
}

}  // namespace

std::string_view without_end_of_file_mark(std::string_view text) {
  if (!text.empty() && text.back() == kEndOfFileMark) text.remove_suffix(1);
  return text;
}

LineTable::LineTable(std::string_view text) : text_(text) {
  if (text_.empty()) return;
  if (!measure_uniform_lines()) index_varying_lines();
}

// Walks the text once, in two halves side by side, without storing
// anything, and keeps the result only when every line has the length and the
// end of the first one. The walk also brings a mapped input into memory.
bool LineTable::measure_uniform_lines() {
  const size_t record_length = end_of_record(text_, 0);
  const size_t length = line_length(text_, 0, record_length);
  if (text_.size() % record_length != 0 || text_[record_length - 1] != '\n') return false;
  const size_t records = text_.size() / record_length;
  bool halves_match[2] = {false, false};
  run_on_halves(records, records, [&](size_t half, size_t begin, size_t end) {
    halves_match[half] =
        records_match(begin * record_length, end * record_length, record_length, length);
  });
  if (!halves_match[0] || !halves_match[1]) return false;
  uniform_record_length_ = record_length;
  uniform_line_length_ = length;
  line_count_ = records;
  longest_line_ = shortest_line_ = length;
  return true;
}

// Whether the records from `begin` to `end` (a record boundary) all have
// the record length and line length given.
bool LineTable::records_match(size_t begin, size_t end, size_t record_length, size_t length) const {
  for (size_t start = begin; start < end; start += record_length) {
    const size_t record_end = end_of_record(text_, start);
    if (record_end - start != record_length || line_length(text_, start, record_end) != length) {
      return false;
    }
  }
  return true;
}

void LineTable::index_varying_lines() {
  size_t count = 0;
  for (size_t start = 0; start < text_.size(); start = end_of_record(text_, start)) ++count;
  line_count_ = count;
  // Offsets take 32 bits where the text allows: the table is then half as big.
  if (text_.size() <= std::numeric_limits<uint32_t>::max()) {
    record_line_starts(narrow_line_starts_);
  } else {
    record_line_starts(wide_line_starts_);
  }
}

template <typename Offset>
void LineTable::record_line_starts(std::vector<Offset>& starts) {
  starts.reserve(line_count_ + 1);
  shortest_line_ = text_.size();
  for (size_t start = 0; start < text_.size();) {
    const size_t end = end_of_record(text_, start);
    const size_t length = line_length(text_, start, end);
    longest_line_ = std::max(longest_line_, length);
    shortest_line_ = std::min(shortest_line_, length);
    starts.push_back(static_cast<Offset>(start));
    start = end;
  }
  starts.push_back(static_cast<Offset>(text_.size()));
}

std::string_view LineTable::varying_line(size_t number) const {
  const bool narrow = !narrow_line_starts_.empty();
  const size_t start = narrow ? narrow_line_starts_[number] : wide_line_starts_[number];
  const size_t end = narrow ? narrow_line_starts_[number + 1] : wide_line_starts_[number + 1];
  return text_.substr(start, line_length(text_, start, end));
}

}  // namespace teldup
