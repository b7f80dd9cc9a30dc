// Runs of the real teldup that end at or right after TELDUP.CFG: the
// configuration blocks, the sort-selector check and the settings summary.

#include <gtest/gtest.h>

#include "testing/end_to_end_fixture.h"

namespace teldup {
namespace {

// With no TELDUP.CFG the folder stays empty afterwards, so nothing is created before the
// configuration has been read.
TEST(EndToEndConfigTest, MissingConfigurationFileEndsWithItsBlock) {
  TempDirectory folder;
  const ProgramResult result = run_teldup(folder);
  EXPECT_EQ(transcript({banner_rows(), configuration_not_found_block(), closing_rows()}),
            result.output);
  EXPECT_EQ(1, result.status);
  EXPECT_TRUE(file_names_in(folder).empty());
}

// One short configuration: `what` names the case in the failure trace and `items` are the lines
// handed to config_file.
struct ShortConfiguration {
  const char* what;
  std::vector<std::string> items;
};

TEST(EndToEndConfigTest, TooFewItemsEndWithTheIncompleteConfigurationBlock) {
  // A sixth item of "Y" asks for an append file and so needs a seventh line; without it the
  // configuration is as incomplete as with five items.
  const ShortConfiguration cases[] = {
      {"five items", {"USERS", "LISTING.TXT", "REPORT.TXT", "303", "S"}},
      {"six items, the sixth asking for an append",
       {"USERS", "LISTING.TXT", "REPORT.TXT", "303", "S", "Y"}},
  };
  for (const ShortConfiguration& example : cases) {
    SCOPED_TRACE(example.what);
    TempDirectory folder;
    folder.write("TELDUP.CFG", config_file(example.items));
    const ProgramResult result = run_teldup(folder);
    EXPECT_EQ(transcript({banner_rows(), incomplete_configuration_block(), closing_rows()}),
              result.output);
    EXPECT_EQ(1, result.status);
    // Only TELDUP.CFG is left, so the run stops before the USERS, listing, report or work files
    // are opened.
    EXPECT_EQ(std::vector<std::string>{"TELDUP.CFG"}, file_names_in(folder));
  }
}

TEST(EndToEndConfigTest, SortSelectorOtherThanQOrSIsRejectedBeforeAnyFileIsTouched) {
  TempDirectory folder;
  // The selector is spelled out as "QSORT" here; only a single Q or S passes, so the run ends
  // before the settings summary.
  folder.write("TELDUP.CFG",
               config_file({"USERS", "LISTING.TXT", "REPORT.TXT", "303", "QSORT", "N"}));
  const ProgramResult result = run_teldup(folder);
  EXPECT_EQ(transcript({banner_rows(),
                        {"Your config file does not properly specify the use of SORTF or QSORT.",
                         "Please redo the config file and run the program again."},
                        closing_rows()}),
            result.output);
  EXPECT_EQ(1, result.status);
  EXPECT_EQ(std::vector<std::string>{"TELDUP.CFG"}, file_names_in(folder));
}

TEST(EndToEndConfigTest, LowerCaseSBetweenBlanksSelectsSortf) {
  TempDirectory folder;
  // "  s  " is lower case and padded on both sides, yet the summary names SORTF, so the selector
  // is trimmed and compared without regard to case.
  folder.write("TELDUP.CFG",
               config_file({"USERS", "LISTING.TXT", "REPORT.TXT", "303", "  s  ", "N"}));
  // An empty USERS file lets the run go through every phase and end with status 0, showing that
  // the selector was accepted.
  folder.write("USERS", "");
  const ProgramResult result = run_teldup(folder);
  EXPECT_EQ(transcript({opening_rows("USERS", "REPORT.TXT", "LISTING.TXT", "SORTF"),
                        {"Processing user record #", "Shelling to SORTF...",
                         "Beginning duplicate weeding phase", "Comparing phone numbers",
                         "Shelling to SORTF...", "Comparing passwords...."},
                        closing_rows()}),
            result.output);
  EXPECT_EQ(0, result.status);
}

// A value of up to 55 characters follows its 25-character label; a longer one
// does not fit in the row and starts the next one, leaving the label's
// trailing blanks on the row before.
TEST(EndToEndConfigTest, SettingOver55CharactersStartsOnTheNextRow) {
  // 6 + 46 + 4 = 56 characters is one too many for the row; the report path, 7 + 44 + 4 = 55, just
  // fits after its label.
  const std::string users_path = "USERS-" + std::string(46, 'U') + ".DAT";
  const std::string report_path = "REPORT-" + std::string(44, 'R') + ".TXT";
  ASSERT_EQ(56u, users_path.size());
  ASSERT_EQ(55u, report_path.size());
  TempDirectory folder;
  folder.write("TELDUP.CFG",
               config_file({users_path, "LISTING.TXT", report_path, "303", "Q", "N"}));
  // No USERS file of that name exists, so the summary is followed by the not-found block and
  // nothing but TELDUP.CFG remains.
  const ProgramResult result = run_teldup(folder);
  EXPECT_EQ(
      transcript(
          {banner_rows(),
           {"Reading USERS file:      ", users_path, "Writing report to file:  " + report_path,
            "Writing listing to file: LISTING.TXT", "Using sort program:      QSORT", " "},
           users_file_not_found_block(),
           closing_rows()}),
      result.output);
  EXPECT_EQ(1, result.status);
  EXPECT_EQ(std::vector<std::string>{"TELDUP.CFG"}, file_names_in(folder));
}

}  // namespace
}  // namespace teldup
