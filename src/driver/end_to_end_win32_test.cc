// Runs of the real teldup.exe on Windows paths: a drive letter and both
// separators in TELDUP.CFG, and names that Windows takes for one file
// whatever their case or spelling.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/end_to_end_fixture.h"
#include "testing/test_platform.h"
#include "testing/two_user_board.h"

namespace teldup {
namespace {

// The folder's path with every separator a backslash, drive letter first.
std::string windows_path(const TempDirectory& folder, const std::string& name) {
  std::string path = std::filesystem::absolute(folder.file(name)).string();
  for (char& character : path) {
    if (character == '/') character = '\\';
  }
  return path;
}

TEST(EndToEndWin32Test, DriveLettersAndBothSeparatorsNameTheFiles) {
  TempDirectory folder;
  std::filesystem::create_directory(folder.file("OUT"));
  // Steps through "." make the USERS file's path longer than 55 characters
  // but shorter than the 80-column row, wherever the temporary folder is:
  // the value then starts on the row after its label and fits on that row.
  std::string users = windows_path(folder, "USERS");
  ASSERT_EQ(':', users[1]) << users;
  ASSERT_LT(users.size(), 80u) << users;
  while (users.size() <= 55) users.insert(users.size() - std::string("USERS").size(), ".\\");
  write_two_user_run(folder, users, "OUT/LISTING.TXT", "OUT\\REPORT.TXT");
  const ProgramResult result = run_teldup(folder);
  Rows opening = banner_rows();
  opening.insert(
      opening.end(),
      {"Reading USERS file:      ", users, "Writing report to file:  OUT\\REPORT.TXT",
       "Writing listing to file: OUT/LISTING.TXT", "Using sort program:      SORTF", " "});
  EXPECT_EQ(transcript({opening,
                        {"Processing user record # 2 ", "Shelling to SORTF...",
                         "Beginning duplicate weeding phase", "Comparing phone numbers",
                         "Shelling to SORTF...", "Comparing passwords...."},
                        closing_rows()}),
            result.output);
  EXPECT_EQ(0, result.status) << result.errors;
  EXPECT_EQ(kTwoUsersListing, folder.read("OUT/LISTING.TXT"));
  EXPECT_EQ(kTwoUsersReport, folder.read("OUT/REPORT.TXT"));
  EXPECT_EQ(0600u, permission_bits(folder.file("OUT/REPORT.TXT")));
}

// An output that is the USERS file, or the other output, by another case or
// spelling is refused before anything is written, whether it exists or not.
TEST(EndToEndWin32Test, OneFileUnderAnotherCaseOrSpellingIsABadFileName) {
  const struct {
    const char* what;
    std::string listing_file;
    std::string report_file;
  } cases[] = {
      {"the listing is the USERS file in lower case", "users", "REPORT.TXT"},
      {"the report is the USERS file by another path", "LISTING.TXT", "OUT\\..\\Users"},
      {"the listing and the report are one new file", "out.txt", ".\\OUT.TXT"},
      {"the report is a work file", "LISTING.TXT", "report.$$1"},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    TempDirectory folder;
    std::filesystem::create_directory(folder.file("OUT"));
    write_two_user_run(folder, "USERS", example.listing_file, example.report_file);
    const ProgramResult result = run_teldup(folder);
    EXPECT_EQ(transcript({opening_rows("USERS", example.report_file, example.listing_file, "SORTF"),
                          bad_file_name_block(), closing_rows()}),
              result.output);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(users_file(kTwoUsers), folder.read("USERS"));
    EXPECT_EQ((std::vector<std::string>{"OUT", "TELDUP.CFG", "USERS"}), file_names_in(folder));
  }
}

}  // namespace
}  // namespace teldup
