// Runs of the real teldup whose sort program fails: the run ends with error
// 5 and the general block right after the program's own output, exits with
// status 1 and leaves the work files that exist at that moment. The failing
// sort program, a shell script, is put beside a copy of teldup, where the
// built-in command interpreter looks first.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/end_to_end_fixture.h"
#include "testing/two_user_board.h"

namespace teldup {
namespace {

TEST(EndToEndBadInputTest, FailingPhoneSortKeepsTheExtractedLines) {
  const TeldupWithSortf teldup("sortf", "#!/bin/sh\necho 'SORTF: out of paper'\nexit 1\n");
  TempDirectory folder;
  write_two_user_run(folder, "USERS", "LISTING.TXT", "REPORT.TXT");
  // An earlier run's sorted copy must not be taken for this run's.
  folder.write("REPORT.$$1", kTwoUsersExtracted);

  const ProgramResult result = teldup.run_in(folder);

  EXPECT_EQ(transcript({two_user_rows_up_to_the_count(),
                        {"Shelling to SORTF...", "SORTF: out of paper"},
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
  const TeldupWithSortf teldup("sortf",
                               "#!/bin/sh\n"
                               "if [ \"$1\" = 'REPORT.$$$' ]; then exec '" +
                                   real_sortf +
                                   "' \"$@\"; fi\n"
                                   "echo \"SORTF: cannot sort $1\"\n"
                                   "exit 1\n");
  TempDirectory folder;
  write_two_user_run(folder, "USERS", "LISTING.TXT", "REPORT.TXT");
  folder.write("REPORT.TXT", "earlier report");

  const ProgramResult result = teldup.run_in(folder);

  EXPECT_EQ(transcript({two_user_rows_up_to_the_count(),
                        {"Shelling to SORTF...", "Beginning duplicate weeding phase",
                         "Comparing phone numbers", "Shelling to SORTF...",
                         "SORTF: cannot sort LISTING.TXT"},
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
