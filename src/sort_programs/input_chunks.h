#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/break_signal.h"
#include "platform/file_system.h"

namespace teldup {

// What a sort holds for each line beside its bytes: an entry of the sort
// table and the line's start.
constexpr uint64_t kTableBytesPerLine = 20;

// An input too large to sort in memory, read in chunks of whole lines that
// fit a memory budget: half of it holds the chunk's bytes, the other half
// the table that sorts them. A line longer than that is still read whole.
class InputChunks {
 public:
  InputChunks(RandomAccessFile& file, uint64_t memory_budget, const BreakSignal& break_signal);

  // The next chunk: whole lines, the last line of the input perhaps without
  // its end, and a Ctrl-Z that is the input's very last byte left out.
  // Empty after the last chunk. Valid until the next call. Raises RunError
  // when a read fails, BreakRequested when a stop is asked for.
  std::string_view next();

  // Whether the chunk that next() gave last is the input's last one.
  bool at_end() const { return end_of_file_ && consumed_ == filled_; }

 private:
  void fill();
  size_t whole_lines_that_fit() const;

  RandomAccessFile& file_;
  const BreakSignal& break_signal_;
  size_t line_limit_;
  std::vector<char> buffer_;
  size_t filled_ = 0;    // bytes of the buffer read from the file
  size_t consumed_ = 0;  // bytes of the buffer handed out already
  uint64_t offset_ = 0;  // where the next read starts in the file
  bool end_of_file_ = false;
};

}  // namespace teldup
