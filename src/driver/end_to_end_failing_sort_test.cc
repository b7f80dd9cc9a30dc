// Runs of the real teldup whose sort program fails: the run ends with error
// 5 and the general block right after the program's own output, exits with
// status 1 and leaves the work files that exist at that moment. The failing
// sort program, a script of the platform's command language, is put beside a
// copy of teldup, where the command interpreter looks first (on Windows,
// teldup puts its own folder first on cmd.exe's PATH).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/end_to_end_fixture.h"
#include "testing/test_platform.h"
#include "testing/two_user_board.h"

namespace teldup {
namespace {

TEST(EndToEndBadInputTest, FailingPhoneSortKeepsTheExtractedLines) {
  const SortScript sortf = failing_sortf("SORTF: out of paper");
  const TeldupCopy teldup({sortf});
  TempDirectory folder;
  write_two_user_run(folder, "USERS", "LISTING.TXT", "REPORT.TXT");
  // An earlier run's sorted copy must not be taken for this run's.
  folder.write("REPORT.$$1", kTwoUsersExtracted);

  const ProgramResult result = teldup.run_in(folder);

  EXPECT_EQ(
      transcript({two_user_rows_up_to_the_count(),
                  {"Shelling to SORTF...", std::string("SORTF: out of paper") + kScriptRowEnd},
                  unspecified_error_block(" 5 "),
                  closing_rows()}),
      result.output);
  EXPECT_EQ(1, result.status);
  EXPECT_EQ((std::vector<std::string>{"REPORT.$$$", "TELDUP.CFG", "USERS"}), file_names_in(folder));
  EXPECT_EQ(kTwoUsersExtracted, folder.read("REPORT.$$$"));
  EXPECT_EQ(0600u, permission_bits(folder.file("REPORT.$$$")));
}

// The listing is complete when the password sort runs, and stays; the report
// is not, and the earlier one is left as it was.
TEST(EndToEndBadInputTest, FailingPasswordSortLeavesTheEarlierReport) {
  const std::string real_sortf = std::filesystem::absolute(built_program("sortf")).string();
  // Sorts the work file as the real sortf does; refuses the listing.
  const SortScript sortf = sortf_for_the_work_file_only(real_sortf);
  const TeldupCopy teldup({sortf});
  TempDirectory folder;
  write_two_user_run(folder, "USERS", "LISTING.TXT", "REPORT.TXT");
  folder.write("REPORT.TXT", "earlier report");

  const ProgramResult result = teldup.run_in(folder);

  EXPECT_EQ(transcript({two_user_rows_up_to_the_count(),
                        {"Shelling to SORTF...", "Beginning duplicate weeding phase",
                         "Comparing phone numbers", "Shelling to SORTF...",
                         std::string("SORTF: cannot sort LISTING.TXT") + kScriptRowEnd},
                        unspecified_error_block(" 5 "),
                        closing_rows()}),
            result.output);
  EXPECT_EQ(1, result.status);
  EXPECT_EQ((std::vector<std::string>{"LISTING.TXT", "REPORT.TXT", "TELDUP.CFG", "USERS"}),
            file_names_in(folder));
  EXPECT_EQ(file_of({kOtto0142, kPaula0142, kPaulaBlank}), folder.read("LISTING.TXT"));
  EXPECT_EQ("earlier report", folder.read("REPORT.TXT"));
}

}  // namespace
}  // namespace teldup
