#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/file_system.h"

namespace teldup {

// Reads a file of fixed-length records by record number (from 1). Reads are
// buffered in blocks of records, so going through the file in order costs
// one system call per block, not per record.
class BlockReader {
 public:
  BlockReader(std::unique_ptr<RandomAccessFile> file, size_t record_length,
              size_t records_per_block);

  // The whole number of records in the file when it was opened; a trailing
  // partial record is not counted.
  uint64_t record_count() const { return record_count_; }

  // The bytes of record `number`, valid until the next call. A record beyond
  // the count is all zeros. A failed read raises RunError, and so does a
  // counted record that the file no longer holds whole (error 62): the file
  // became shorter after it was opened.
  const char* record(uint64_t number);

  // Closes the file; it counts as closed even when closing fails, which
  // raises RunError.
  void close();

 private:
  void load_block_from(uint64_t number);

  std::unique_ptr<RandomAccessFile> file_;
  size_t record_length_;
  size_t records_per_block_;
  uint64_t record_count_;
  std::vector<char> block_;
  uint64_t block_first_record_ = 0;  // 0: nothing loaded
};

}  // namespace teldup
