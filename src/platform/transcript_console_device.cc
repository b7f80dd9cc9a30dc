/*
 * Builds each row in memory, overwriting text at its column, and writes the row at end_row. flush
 * writes the tail not yet written, and written_ keeps end_row from writing those bytes again.
 */
#include "platform/transcript_console_device.h"

namespace teldup {

void TranscriptConsoleDevice::clear() {
  row_.clear();
  written_ = 0;
}

void TranscriptConsoleDevice::put_text(int column, std::string_view text) {
  const size_t start = static_cast<size_t>(column - 1);
  // A column beyond the row's end leaves a gap, which is filled with blanks.
  if (row_.size() < start + text.size()) row_.resize(start + text.size(), ' ');
  row_.replace(start, text.size(), text);
}

void TranscriptConsoleDevice::end_row() {
  if (written_ < row_.size()) sink_.write(std::string_view(row_).substr(written_));
  sink_.write("\n");
  row_.clear();
  written_ = 0;
}

void TranscriptConsoleDevice::flush() {
  if (written_ < row_.size()) {
    sink_.write(std::string_view(row_).substr(written_));
    written_ = row_.size();
  }
  sink_.flush();
}

}  // namespace teldup
