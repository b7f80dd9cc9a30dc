#pragma once

#include <cstdint>
#include <memory>

#include "records/line_file.h"

namespace teldup {

// Writes a file of ListingLines one after another from its first line.
class LineAppender {
 public:
  explicit LineAppender(std::unique_ptr<RandomAccessFile> file) : writer_(std::move(file)) {}

  void append(const ListingLine& line) { writer_.write_line(next_line_++, line); }

  // Writes what is still gathered and closes the file; raises RunError on
  // failure.
  void close() { writer_.close(); }

 private:
  LineFileWriter writer_;
  uint64_t next_line_ = 1;
};

}  // namespace teldup
