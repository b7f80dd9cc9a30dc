/*
 * Tests that UserRecord returns each field byte for byte from its fixed offset, and that UsersFile
 * works on whole 400-byte records. The row of lengths fixes that size: 399 bytes count as no
 * record and 400 bytes as one. UsersFile is opened through a FakeFileSystem, so failures can be
 * injected for each operation and the number of file operations can be counted. The file tests
 * check that records are read by 1-based number and that reads go in blocks. They also check that
 * read, close and open failures come out as RunError with their error numbers, and that the file
 * on disk is never changed.
 */
#include "records/user_record.h"

#include <gtest/gtest.h>

#include "errors/run_error.h"
#include "testing/fake_file_system.h"
#include "testing/run_error_assertions.h"
#include "testing/user_record_fixture.h"

namespace teldup {
namespace {

// Fields are not trimmed: the name and comment keep their trailing blanks, and the home phone
// keeps its leading ones.
TEST(UserRecordTest, FieldsAreReadAtTheirOffsetsUnchanged) {
  const UserRecord user = user_record_from(alice_record());
  EXPECT_EQ("ALICE ANDERSON           ", user.name());
  EXPECT_EQ("SWORDFISH   ", user.password());
  EXPECT_EQ("(303)555-0123", user.business_phone());
  EXPECT_EQ("  555-0188   ", user.home_phone());
  EXPECT_EQ("930215", user.date());
  EXPECT_EQ(10, user.security_level());
  EXPECT_EQ("NEW USER, CALLED BACK         ", user.comment());
}

TEST(UserRecordTest, SecurityLevelIsAnUnsignedByte) {
  // Byte 107 is the security level. Setting it to 0xff must read back as 255, not -1, so the byte
  // is taken as unsigned rather than as a plain char.
  const std::string record = alice_record().replace(107, 1, "\xff");
  EXPECT_EQ(255, user_record_from(record).security_level());
}

TEST(UserRecordTest, FillerBytesAfterNameAndPasswordAreKept) {
  // with_field pads "BOB" with blanks to the 25-byte name field. The replace then puts a NUL and
  // leftover letters into bytes 3 to 7.
  std::string record = with_field(alice_record(), record_layout::kName, "BOB");
  record.replace(3, 5, std::string("\0ICE ", 5));
  record = with_field(record, record_layout::kPassword, std::string("PW\0\0ORDFISH\x01", 12));
  const UserRecord user = user_record_from(record);
  // A NUL inside the name or password does not end the field. All 25 name bytes and all 12
  // password bytes come back as stored.
  EXPECT_EQ(std::string("BOB\0ICE ", 8) + std::string(17, ' '), user.name());
  EXPECT_EQ(std::string("PW\0\0ORDFISH\x01", 12), user.password());
}

class UsersFileTest : public ::testing::Test {
 protected:
  UsersFile open(const std::string& contents) {
    files_.add_file("USERS", contents);
    return open_users_file(files_, "USERS");
  }
  FakeFileSystem files_;
};

TEST_F(UsersFileTest, CountsWholeRecordsOnly) {
  const struct {
    size_t length;
    uint64_t records;
  } kLengths[] = {{0, 0}, {399, 0}, {400, 1}, {799, 1}, {1000, 2}, {1200, 3}};
  for (const auto& row : kLengths) {
    SCOPED_TRACE(row.length);
    EXPECT_EQ(row.records, open(std::string(row.length, 'x')).count_records());
  }
}

TEST_F(UsersFileTest, ReadsRecordsByNumberAndIgnoresATrailingPartialRecord) {
  const std::string second = with_field(alice_record(), record_layout::kName, "BOB BAKER");
  // Two records followed by 200 stray bytes count as 2. Records are then read out of order, second
  // before first.
  UsersFile users = open(alice_record() + second + std::string(200, 'z'));
  ASSERT_EQ(2u, users.count_records());
  EXPECT_EQ("BOB BAKER" + std::string(16, ' '), users.read_record(2).name());
  EXPECT_EQ("ALICE ANDERSON           ", users.read_record(1).name());
  users.close();
  // Closing writes nothing: the stray tail and both records are still there unchanged.
  EXPECT_EQ(alice_record() + second + std::string(200, 'z'), files_.contents("USERS"));
}

TEST_F(UsersFileTest, APassThroughTheFileReadsInBlocksNotPerRecord) {
  std::string contents;
  for (int i = 0; i < 3000; ++i) contents += alice_record();
  UsersFile users = open(contents);
  const int before = files_.operation_count();
  // 3000 records make 1,200,000 bytes. Reading them one at a time must cost at most 30 file
  // operations.
  for (uint64_t number = 1; number <= users.count_records(); ++number) users.read_record(number);
  // A few block reads, nowhere near one per record.
  EXPECT_LE(files_.operation_count() - before, 30);
}

TEST_F(UsersFileTest, ReadAndCloseFailuresRaise) {
  // A read failure set before opening does not stop the open. It shows up only at the first
  // read_record.
  files_.fail_on("USERS", FileOperation::kRead, ErrorNumber::kDeviceIoError);
  UsersFile users = open(alice_record());
  EXPECT_RUN_ERROR(ErrorNumber::kDeviceIoError, users.read_record(1));
  files_.fail_on("USERS", FileOperation::kClose, ErrorNumber::kDeviceIoError);
  EXPECT_RUN_ERROR(ErrorNumber::kDeviceIoError, users.close());
}

// Every way opening the USERS file can fail, with the error number that
// picks the fatal-error block. The file is never created.
TEST(OpenUsersFileTest, OpenFailuresGiveTheirErrorNumbers) {
  const struct {
    const char* path;
    bool refused_by_the_platform;  // opening "/board/USERS" fails with `number`
    ErrorNumber number;
  } kFailures[] = {
      {"", false, ErrorNumber::kBadFileNameOrNumber},
      {"/board/NOUSERS", false, ErrorNumber::kFileNotFound},
      {"/nowhere/USERS", false, ErrorNumber::kPathNotFound},
      {"/board/US;ERS", false, ErrorNumber::kBadFileName},
      {"/board/USERS?", false, ErrorNumber::kBadFileName},
      {"/board/USERS", true, ErrorNumber::kPermissionDenied},
      {"/board/USERS", true, ErrorNumber::kPathFileAccessError},
  };
  // Each row gets a fresh file system, so a failure set for one row cannot affect the next.
  for (const auto& row : kFailures) {
    SCOPED_TRACE(row.path);
    FakeFileSystem files;
    files.add_folder("/board");
    files.add_file("/board/USERS", alice_record());
    if (row.refused_by_the_platform) {
      files.fail_on("/board/USERS", FileOperation::kOpen, row.number);
    }
    EXPECT_RUN_ERROR(row.number, open_users_file(files, row.path));
    // Whatever the failure, /board/USERS is still the only file and still holds its record.
    // Opening never creates or changes a file.
    EXPECT_EQ(std::vector<std::string>{"/board/USERS"}, files.file_names());
    EXPECT_EQ(alice_record(), files.contents("/board/USERS"));
  }
}

}  // namespace
}  // namespace teldup
