#include "sort_programs/input_chunks.h"

#include <algorithm>
#include <cstring>

#include "platform/end_of_file_mark.h"

namespace teldup {
namespace {

constexpr size_t kSmallestBuffer = 64 << 10;
// The most one read takes, so that a stop is seen between two reads.
constexpr size_t kReadPiece = 1 << 20;

}  // namespace

InputChunks::InputChunks(RandomAccessFile& file, uint64_t memory_budget,
                         const BreakSignal& break_signal)
    : file_(file),
      break_signal_(break_signal),
      line_limit_(
          static_cast<size_t>(std::max<uint64_t>(1, memory_budget / 2 / kTableBytesPerLine))),
      buffer_(static_cast<size_t>(std::max<uint64_t>(kSmallestBuffer, memory_budget / 2))) {}

std::string_view InputChunks::next() {
  std::memmove(buffer_.data(), buffer_.data() + consumed_, filled_ - consumed_);
  filled_ -= consumed_;
  consumed_ = 0;
  fill();
  while (!end_of_file_ && std::memchr(buffer_.data(), '\n', filled_) == nullptr) {
    buffer_.resize(buffer_.size() * 2);  // a line longer than the buffer
    fill();
  }
  consumed_ = whole_lines_that_fit();
  return {buffer_.data(), consumed_};
}

// Reads until the buffer is full or the file ends.
void InputChunks::fill() {
  while (filled_ < buffer_.size() && !end_of_file_) {
    check_for_break(break_signal_);
    const size_t wanted = std::min(kReadPiece, buffer_.size() - filled_);
    const size_t got = file_.read_at(offset_, buffer_.data() + filled_, wanted);
    offset_ += got;
    filled_ += got;
    if (got == 0) {
      end_of_file_ = true;
      if (filled_ > 0 && buffer_[filled_ - 1] == kEndOfFileMark) --filled_;
    }
  }
}

// The length of the chunk to hand out: the whole lines at the buffer's
// start, no more than the table may hold; at the end of the file the last
// line needs no end.
size_t InputChunks::whole_lines_that_fit() const {
  size_t end = 0;
  for (size_t lines = 0; lines < line_limit_ && end < filled_; ++lines) {
    const void* line_feed = std::memchr(buffer_.data() + end, '\n', filled_ - end);
    if (line_feed == nullptr) return end_of_file_ ? filled_ : end;
    end = static_cast<size_t>(static_cast<const char*>(line_feed) - buffer_.data()) + 1;
  }
  return end;
}

}  // namespace teldup
