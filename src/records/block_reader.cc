/*
 * Serves fixed-length records by number from a RandomAccessFile through one buffered block of
 * records_per_block records. record() reloads only when the number falls outside the loaded block,
 * and the load starts at that number, so reading forward costs one read per block. The record
 * count is fixed at construction.
 */
#include "records/block_reader.h"

#include <algorithm>

#include "errors/run_error.h"

namespace teldup {

BlockReader::BlockReader(std::unique_ptr<RandomAccessFile> file, size_t record_length,
                         size_t records_per_block)
    : file_(std::move(file)),
      record_length_(record_length),
      records_per_block_(records_per_block),
      record_count_(file_->size() / record_length) {}

void BlockReader::load_block_from(uint64_t number) {
  block_.resize(records_per_block_ * record_length_);
  const size_t got = file_->read_at((number - 1) * record_length_, block_.data(), block_.size());
  // The records counted at the open must all still be there: a file that
  // another program shortened meanwhile would otherwise yield zeros.
  const uint64_t counted_in_block =
      number > record_count_ ? 0
                             : std::min<uint64_t>(records_per_block_, record_count_ - number + 1);
  if (got < counted_in_block * record_length_) {
    throw RunError(
        ErrorNumber::kInputPastEndOfFile,
        FileFailure{FileOperation::kRead, file_->path(), "the file became shorter during the run"});
  }
  // Zeroing the unread tail keeps a previous block's bytes from showing up as records past the
  // end.
  std::fill(block_.begin() + got, block_.end(), '\0');
  block_first_record_ = number;
}

const char* BlockReader::record(uint64_t number) {
  if (block_first_record_ == 0 || number < block_first_record_ ||
      number >= block_first_record_ + records_per_block_) {
    load_block_from(number);
  }
  return block_.data() + (number - block_first_record_) * record_length_;
}

void BlockReader::close() {
  // Moving the file out first leaves file_ empty, so the reader counts as closed even when close()
  // throws.
  std::unique_ptr<RandomAccessFile> file = std::move(file_);
  file->close();
}

}  // namespace teldup
