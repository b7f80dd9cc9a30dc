#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/file_system.h"
#include "records/block_reader.h"
#include "records/listing_line.h"

namespace teldup {

// Reads a file of ListingLines by line number (from 1). Reads are buffered in
// blocks, so going through the file in order costs one system call per block,
// not per line.
class LineFileReader {
 public:
  explicit LineFileReader(std::unique_ptr<RandomAccessFile> file);

  // The whole number of 80-byte lines in the file when it was opened; a
  // trailing partial line is not counted.
  uint64_t line_count() const { return lines_.record_count(); }

  // Reads line `number` into `line`. A line beyond the count is 80 zero
  // bytes; a counted line that the file no longer holds whole raises
  // RunError 62.
  void read_line(uint64_t number, ListingLine& line);

  // Closes the file; a failed close raises RunError.
  void close() { lines_.close(); }

 private:
  BlockReader lines_;
};

// Writes a file of ListingLines by line number (from 1); writing past the end
// extends the file. Consecutive lines are gathered and written in blocks.
class LineFileWriter {
 public:
  explicit LineFileWriter(std::unique_ptr<RandomAccessFile> file);
  // Flushes and closes quietly when close() was not called (a run that
  // stops early still keeps what it wrote).
  ~LineFileWriter();

  void write_line(uint64_t number, const ListingLine& line);

  // Writes what is gathered, then closes the file. Raises RunError on failure.
  void close();

 private:
  void flush();

  std::unique_ptr<RandomAccessFile> file_;
  std::vector<char> pending_;
  uint64_t pending_first_line_ = 1;
};

}  // namespace teldup
