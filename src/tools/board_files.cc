/*
 * Writes a synthetic board's files through a FileSystem. SyntheticUserMaker builds users one at a
 * time from the seed and area code. They are packed into a block of up to 8192 records, and each
 * block is written at the offset of its first record before the file is closed. The configuration
 * text is built on its own and written with write_text_file.
 */
#include "tools/board_files.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "tools/synthetic_user.h"

namespace teldup {
namespace {

// 8192 records, a little over 3 MiB per write.
constexpr uint64_t kBlockRecords = 8192;

}  // namespace

void write_users_file(FileSystem& files, const std::string& path, const BoardSettings& settings) {
  const std::unique_ptr<RandomAccessFile> file = files.create_or_truncate(path);
  SyntheticUserMaker maker(settings.seed, settings.local_area_code);
  std::vector<char> block(kBlockRecords * kUserRecordLength);
  UserRecord user;
  uint64_t number = 1;
  // Record numbers start at 1, so record n sits at offset (n-1) record lengths. For 9000 users the
  // first block holds records 1 to 8192 at offset 0, and the second holds the remaining 808 at
  // offset 8192 record lengths. With 0 users the loop never runs, so the file is left empty.
  while (number <= settings.users) {
    const uint64_t first = number;
    const uint64_t count = std::min(kBlockRecords, settings.users - first + 1);
    for (uint64_t i = 0; i < count; ++i, ++number) {
      maker.make(number, user);
      std::memcpy(block.data() + i * kUserRecordLength, user.bytes.data(), kUserRecordLength);
    }
    // Only `count` records of the block are written, so stale bytes left from a previous full
    // block never reach the file.
    file->write_at((first - 1) * kUserRecordLength, block.data(), count * kUserRecordLength);
  }
  file->close();
}

std::string board_config_text(const std::string& users_file, const BoardSettings& settings) {
  std::string text;
  for (const std::string& item : {users_file, std::string("LISTING.TXT"), std::string("REPORT.TXT"),
                                  settings.local_area_code, std::string("S"), std::string("N")}) {
    text += item + "\r\n";
  }
  return text;
}

void write_text_file(FileSystem& files, const std::string& path, const std::string& text) {
  const std::unique_ptr<RandomAccessFile> file = files.create_or_truncate(path);
  file->write_at(0, text.data(), text.size());
  file->close();
}

}  // namespace teldup
