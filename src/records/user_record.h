#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "records/block_reader.h"
#include "records/user_record_layout.h"

namespace teldup {

// A user record as stored, with views of the fields the program reads. The
// views show the stored bytes unchanged: padding and any filler bytes that
// another program left after the text are part of them.
struct UserRecord {
  std::array<char, kUserRecordLength> bytes{};

  std::string_view field(RecordField field) const {
    return std::string_view(bytes.data() + field.offset, field.width);
  }
  std::string_view name() const { return field(record_layout::kName); }
  std::string_view password() const { return field(record_layout::kPassword); }
  std::string_view business_phone() const { return field(record_layout::kBusinessPhone); }
  std::string_view home_phone() const { return field(record_layout::kHomePhone); }
  std::string_view date() const { return field(record_layout::kDate); }
  std::string_view comment() const { return field(record_layout::kComment); }
  uint8_t security_level() const {
    return static_cast<uint8_t>(bytes[record_layout::kSecurityLevel.offset]);
  }
};

// The USERS file, read record by record and never written. Reads are
// buffered in blocks, so a pass through the file in order costs one system
// call per block, not per record.
class UsersFile {
 public:
  explicit UsersFile(std::unique_ptr<RandomAccessFile> file);

  // The whole number of records in the file when it was opened; a trailing
  // partial record is not counted and never read.
  uint64_t count_records() const { return records_.record_count(); }

  // Record `number`, counted from 1 (1 <= number <= count_records()). A
  // failed read raises RunError, and so does a record that the file no
  // longer holds whole because another program shortened it meanwhile (62).
  UserRecord read_record(uint64_t number);

  // Closes the file; a failed close raises RunError.
  void close() { records_.close(); }

 private:
  BlockReader records_;
};

// Opens the USERS file at `path` for reading, sharing it with other programs
// and never creating it. The path is checked first (check_file_name); every
// failure raises RunError with the number the fatal-error handler expects:
// 52 empty path, 64 bad name, 53 missing file, 76 missing folder, 70 sharing
// or lock conflict, 75 other refusal.
UsersFile open_users_file(FileSystem& files, const std::string& path);

}  // namespace teldup
