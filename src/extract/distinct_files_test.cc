#include "extract/distinct_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "errors/run_error.h"
#include "platform/fake_file_system.h"
#include "platform/posix_file_system.h"

namespace teldup {
namespace {

bool accepted(FileSystem& files, const RunConfig& config) {
  try {
    check_files_distinct(files, config);
    return true;
  } catch (const RunError& error) {
    EXPECT_EQ(ErrorNumber::kBadFileName, error.number());
    return false;
  }
}

// The fake's current directory is /board; USERS and a stale REPORT.$$$ exist
// there, REPORT.$$1 and the listing and report files do not. (The fake knows
// a file only by the exact path it was added under, so paths to missing files
// show the path comparison.)
TEST(DistinctFilesTest, OutputsMayNeitherBeTheUsersFileNorEachOtherNorAWorkFile) {
  const struct {
    const char* users;
    const char* listing;
    const char* report;
    bool accepted;
  } kCases[] = {
      {"USERS", "LISTING.TXT", "REPORT.TXT", true},
      {"USERS", "out/LISTING.TXT", "out/../REPORT.TXT", true},
      {"USERS", "USERS", "REPORT.TXT", false},
      {"USERS", "LISTING.TXT", "USERS", false},
      {"USERS", "SAME.TXT", "SAME.TXT", false},
      {"USERS", "/board/SAME.TXT", "./out/../SAME.TXT", false},
      {"USERS", "/../board//SAME.TXT", "SAME.TXT", false},
      {"USERS", "REPORT.$$$", "REPORT.TXT", false},
      {"USERS", "LISTING.TXT", "./REPORT.$$1", false},
      {"USERS", "LISTING.TXT", "/board/REPORT.$$1", false},
      {"USERS", "out/REPORT.$$1", "REPORT.TXT", true},
      {"REPORT.$$$", "LISTING.TXT", "REPORT.TXT", false},
      {"REPORT.$$1", "LISTING.TXT", "REPORT.TXT", false},
      // Empty names fail their own name check when the file is opened.
      {"USERS", "", "", true},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(std::string(row.users) + " / " + row.listing + " / " + row.report);
    FakeFileSystem files;
    files.add_file("USERS", "users");
    files.add_file("REPORT.$$$", "stale");
    RunConfig config;
    config.users_file = row.users;
    config.listing_file = row.listing;
    config.report_file = row.report;
    EXPECT_EQ(row.accepted, accepted(files, config));
  }
}

// Different paths that reach one existing file are the same file.
TEST(DistinctFilesTest, PathsReachingOneExistingFileAreTheSameFile) {
  namespace fs = std::filesystem;
  const fs::path board = fs::temp_directory_path() / ("teldup_distinct_" + std::to_string(::getpid()));
  fs::create_directories(board / "sub");
  std::ofstream(board / "USERS") << "users";
  fs::create_hard_link(board / "USERS", board / "LINKED");
  PosixFileSystem files;
  RunConfig config;
  config.users_file = (board / "USERS").string();
  config.report_file = (board / "REPORT.TXT").string();

  config.listing_file = (board / "sub" / ".." / "USERS").string();
  EXPECT_FALSE(accepted(files, config));
  config.listing_file = (board / "LINKED").string();
  EXPECT_FALSE(accepted(files, config));
  config.listing_file = (board / "LISTING.TXT").string();
  EXPECT_TRUE(accepted(files, config));
  fs::remove_all(board);
}

}  // namespace
}  // namespace teldup
