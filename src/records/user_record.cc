#include "records/user_record.h"

#include <algorithm>
#include <cstring>

#include "records/file_name_check.h"

namespace teldup {
namespace {

// 512 records: 200 KiB per read, so a pass costs a system call per block
// only, while the program's memory stays small.
constexpr uint64_t kBlockRecords = 512;
constexpr size_t kBlockBytes = kBlockRecords * kUserRecordLength;

}  // namespace

UsersFile::UsersFile(std::unique_ptr<RandomAccessFile> file)
    : file_(std::move(file)), record_count_(file_->size() / kUserRecordLength) {}

void UsersFile::load_block_from(uint64_t number) {
  block_.resize(kBlockBytes);
  const size_t got = file_->read_at((number - 1) * kUserRecordLength, block_.data(), kBlockBytes);
  std::fill(block_.begin() + got, block_.end(), '\0');
  block_first_record_ = number;
}

UserRecord UsersFile::read_record(uint64_t number) {
  if (block_first_record_ == 0 || number < block_first_record_ ||
      number >= block_first_record_ + kBlockRecords) {
    load_block_from(number);
  }
  UserRecord record;
  std::memcpy(record.bytes.data(),
              block_.data() + (number - block_first_record_) * kUserRecordLength,
              kUserRecordLength);
  return record;
}

void UsersFile::close() {
  // The file counts as closed even when closing fails.
  std::unique_ptr<RandomAccessFile> file = std::move(file_);
  file->close();
}

UsersFile open_users_file(FileSystem& files, const std::string& path) {
  check_file_name(path);
  return UsersFile(files.open_for_reading(path));
}

}  // namespace teldup
