#include "sort_programs/line_table.h"

#include <algorithm>
#include <cstring>

namespace teldup {
namespace {

constexpr char kEndOfFileMark = 26;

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

// Walks the text once without storing anything, and keeps the result only
// when every line has the length and the end of the first one.
bool LineTable::measure_uniform_lines() {
  const size_t record_length = end_of_record(text_, 0);
  const size_t length = line_length(text_, 0, record_length);
  if (text_.size() % record_length != 0 || text_[record_length - 1] != '\n') return false;
  for (size_t start = record_length; start < text_.size(); start += record_length) {
    const size_t end = end_of_record(text_, start);
    if (end - start != record_length || line_length(text_, start, end) != length) return false;
  }
  uniform_record_length_ = record_length;
  uniform_line_length_ = length;
  line_count_ = text_.size() / record_length;
  longest_line_ = shortest_line_ = length;
  return true;
}

void LineTable::index_varying_lines() {
  size_t count = 0;
  for (size_t start = 0; start < text_.size(); start = end_of_record(text_, start)) ++count;
  line_starts_.reserve(count + 1);
  shortest_line_ = text_.size();
  for (size_t start = 0; start < text_.size();) {
    const size_t end = end_of_record(text_, start);
    const size_t length = line_length(text_, start, end);
    longest_line_ = std::max(longest_line_, length);
    shortest_line_ = std::min(shortest_line_, length);
    line_starts_.push_back(start);
    start = end;
  }
  line_starts_.push_back(text_.size());
  line_count_ = count;
}

std::string_view LineTable::varying_line(size_t number) const {
  const size_t start = line_starts_[number];
  return text_.substr(start, line_length(text_, start, line_starts_[number + 1]));
}

}  // namespace teldup
