#include "records/block_reader.h"

#include <algorithm>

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
  std::unique_ptr<RandomAccessFile> file = std::move(file_);
  file->close();
}

}  // namespace teldup
