#include "records/user_record.h"

#include <cstring>

#include "records/file_name_check.h"

namespace teldup {
namespace {

// 512 records: 200 KiB per read, so a pass costs a system call per block
// only, while the program's memory stays small.
constexpr uint64_t kBlockRecords = 512;

}  // namespace

UsersFile::UsersFile(std::unique_ptr<RandomAccessFile> file)
    : records_(std::move(file), kUserRecordLength, kBlockRecords) {}

UserRecord UsersFile::read_record(uint64_t number) {
  UserRecord record;
  std::memcpy(record.bytes.data(), records_.record(number), kUserRecordLength);
  return record;
}

UsersFile open_users_file(FileSystem& files, const std::string& path) {
  check_file_name(path);
  return UsersFile(files.open_for_reading(path));
}

}  // namespace teldup
