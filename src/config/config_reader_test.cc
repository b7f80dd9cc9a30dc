/*
 * Runs read_config over a fake file system holding TELDUP.CFG, checking item order, upper-casing,
 * the append rule and the error number each failure raises.
 */
#include "config/config_reader.h"

#include <gtest/gtest.h>

#include "errors/run_error.h"
#include "testing/fake_file_system.h"
#include "testing/run_error_assertions.h"

namespace teldup {
namespace {

class ConfigReaderTest : public ::testing::Test {
 protected:
  // The file is added under the fixed name before each read; a test that calls read_config
  // directly without it sees a missing file.
  RunConfig read(const std::string& contents) {
    files_.add_file("TELDUP.CFG", contents);
    return read_config(files_);
  }
  // Returns the error number that read raised, through run_error_of, for tests that expect a
  // failure.
  std::optional<ErrorNumber> error_reading(const std::string& contents) {
    return run_error_of([&] { read(contents); });
  }
  FakeFileSystem files_;
};

TEST_F(ConfigReaderTest, ReadsTheSevenItems) {
  const RunConfig config =
      read("C:\\PCB\\USERS\r\nLIST.TXT\r\nREPORT.TXT\r\n212\r\nq\r\ny\r\nOLD.LST\r\n");
  EXPECT_EQ("C:\\PCB\\USERS", config.users_file);
  EXPECT_EQ("LIST.TXT", config.listing_file);
  EXPECT_EQ("REPORT.TXT", config.report_file);
  EXPECT_EQ("212", config.local_area_code);
  EXPECT_EQ("Q", config.sort_selector);
  EXPECT_TRUE(config.uses_qsort());
  EXPECT_TRUE(config.append_requested());
  EXPECT_EQ("OLD.LST", config.append_file);
}

TEST_F(ConfigReaderTest, SeventhLineIgnoredWhenSixthIsN) {
  const RunConfig config = read("U\r\nL\r\nR\r\n212\r\nS\r\nn\r\nOLD.LST\r\n");
  EXPECT_EQ("N", config.append_flag);
  EXPECT_FALSE(config.append_requested());
  EXPECT_EQ("", config.append_file);
}

// Only an exact upper-cased "Y" asks for item 7; "yes" becomes "YES", so no seventh item is read.
TEST_F(ConfigReaderTest, SixthLineYesMeansNoAppend) {
  const RunConfig config = read("U\r\nL\r\nR\r\n212\r\nS\r\nyes\r\n");
  EXPECT_FALSE(config.append_requested());
}

// The selector must be the single letter: "QSORT" is read whole and fails sort_selector_valid.
TEST_F(ConfigReaderTest, WordQsortIsNotASelector) {
  EXPECT_FALSE(sort_selector_valid(read("U\r\nL\r\nR\r\n212\r\nQSORT\r\nN\r\n")));
}

TEST_F(ConfigReaderTest, LowerCaseSBetweenBlanksSelectsSortf) {
  const RunConfig config = read("U\r\nL\r\nR\r\n212\r\n s \r\nN\r\n");
  EXPECT_TRUE(sort_selector_valid(config));
  EXPECT_FALSE(config.uses_qsort());
}

// A comma ends an unquoted item, so the first line yields two items and each later line lands one
// field further on.
TEST_F(ConfigReaderTest, CommaInFirstLineShiftsEveryLaterItem) {
  const RunConfig config = read("USERS,WORD\r\nL\r\nR\r\n212\r\nS\r\nN\r\n");
  EXPECT_EQ("USERS", config.users_file);
  EXPECT_EQ("WORD", config.listing_file);
  EXPECT_EQ("L", config.report_file);
  EXPECT_EQ("R", config.local_area_code);
  EXPECT_EQ("212", config.sort_selector);
  EXPECT_EQ("S", config.append_flag);
}

TEST_F(ConfigReaderTest, EmptyFourthLineGivesEmptyAreaCode) {
  EXPECT_EQ("", read("U\r\nL\r\nR\r\n\r\nS\r\nN\r\n").local_area_code);
}

TEST_F(ConfigReaderTest, TooFewItemsRaise62) {
  EXPECT_EQ(ErrorNumber::kInputPastEndOfFile, error_reading("U\r\nL\r\nR\r\n212\r\nS\r\n"));
  // With "Y" as item 6 a seventh item is required, so its absence also raises 62.
  EXPECT_EQ(ErrorNumber::kInputPastEndOfFile, error_reading("U\r\nL\r\nR\r\n212\r\nS\r\nY\r\n"));
}

TEST_F(ConfigReaderTest, MissingFileRaises53) {
  EXPECT_RUN_ERROR(ErrorNumber::kFileNotFound, read_config(files_));
}

TEST_F(ConfigReaderTest, UnopenableFileRaisesItsPlatformError) {
  // The failure is set before error_reading adds the file, so the open fails rather than the
  // lookup.
  files_.fail_on("TELDUP.CFG", FileOperation::kOpen, ErrorNumber::kPathFileAccessError);
  EXPECT_EQ(ErrorNumber::kPathFileAccessError, error_reading("U\r\n"));
}

}  // namespace
}  // namespace teldup
