// Runs of the real teldup that end through the fatal-error handler: bad
// USERS, listing and report paths, outputs that would overwrite the USERS
// file, and an append file that the built-in COPY cannot find (failing sort
// programs have tests of their own, one set for each platform). Each prints its block after
// what the run had printed so far, exits with status 1 and leaves the work
// files that exist at that moment.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/end_to_end_fixture.h"
#include "testing/test_platform.h"
#include "testing/two_user_board.h"

namespace teldup {
namespace {

std::string two_users_file() { return users_file(kTwoUsers); }

// Errors met where the weeding pass opens the listing file: the work files
// are still there.
struct ListingFault {
  const char* what;
  std::string listing_file;
  Rows rows_after_sort;
};

TEST(EndToEndBadInputTest, BadListingPathStopsTheWeedingPhase) {
  const std::string weeding = "Beginning duplicate weeding phase";
  const ListingFault cases[] = {
      {"empty path: 52, reported as a missing USERS file", "",
       after_on_same_row(weeding, users_file_not_found_block())},
      {"forbidden character: 64, the headline fits after the label", "LIST+1.TXT",
       after_on_same_row(weeding, bad_file_name_block())},
      {"missing folder: 76, the headline does not fit after the label", "NOSUCH/LISTING.TXT",
       after_on_next_row(weeding, unspecified_error_block(" 76 "))},
  };
  for (const ListingFault& example : cases) {
    SCOPED_TRACE(example.what);
    TempDirectory folder;
    write_two_user_run(folder, "USERS", example.listing_file, "REPORT.TXT");
    const ProgramResult result = run_teldup(folder);
    EXPECT_EQ(transcript({opening_rows("USERS", "REPORT.TXT", example.listing_file, "SORTF"),
                          {"Processing user record # 2 ", "Shelling to SORTF..."},
                          example.rows_after_sort,
                          closing_rows()}),
              result.output);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ((std::vector<std::string>{"REPORT.$$$", "REPORT.$$1", "TELDUP.CFG", "USERS"}),
              file_names_in(folder));
    EXPECT_EQ(0600u, permission_bits(folder.file("REPORT.$$$")));
    EXPECT_EQ(0600u, permission_bits(folder.file("REPORT.$$1")));
  }
}

// Errors met where the phone section opens the report file: the weeding pass
// has written the listing and deleted both work files.
struct ReportFault {
  const char* what;
  std::string report_file;
  Rows block;
};

TEST(EndToEndBadInputTest, BadReportPathStopsTheRunAfterWeeding) {
  const ReportFault cases[] = {
      {"empty path: 52, reported as a missing USERS file", "", users_file_not_found_block()},
      {"forbidden character: 64", "REP<1>.TXT", bad_file_name_block()},
      {"missing folder: 76", "NOSUCH/REPORT.TXT", unspecified_error_block(" 76 ")},
  };
  for (const ReportFault& example : cases) {
    SCOPED_TRACE(example.what);
    TempDirectory folder;
    write_two_user_run(folder, "USERS", "LISTING.TXT", example.report_file);
    const ProgramResult result = run_teldup(folder);
    EXPECT_EQ(transcript({opening_rows("USERS", example.report_file, "LISTING.TXT", "SORTF"),
                          {"Processing user record # 2 ", "Shelling to SORTF...",
                           "Beginning duplicate weeding phase"},
                          example.block,
                          closing_rows()}),
              result.output);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ((std::vector<std::string>{"LISTING.TXT", "TELDUP.CFG", "USERS"}),
              file_names_in(folder));
    EXPECT_EQ(file_of({kOtto0142, kPaula0142, kPaulaBlank}), folder.read("LISTING.TXT"));
    EXPECT_EQ(0600u, permission_bits(folder.file("LISTING.TXT")));
  }
}

// Errors met where the USERS file is opened, right after the settings: no
// file is created.
struct UsersFault {
  const char* what;
  std::string users_file;
  Rows block;
};

TEST(EndToEndBadInputTest, BadUsersPathStopsTheRunBeforeAnyFileIsWritten) {
  const UsersFault cases[] = {
      {"missing file: 53", "USERS.OLD", users_file_not_found_block()},
      {"empty path: 52", "", users_file_not_found_block()},
      {"missing folder: 76", "NOSUCH/USERS", unspecified_error_block(" 76 ")},
      {"forbidden character: 64", "USERS;1", bad_file_name_block()},
  };
  for (const UsersFault& example : cases) {
    SCOPED_TRACE(example.what);
    TempDirectory folder;
    write_two_user_run(folder, example.users_file, "LISTING.TXT", "REPORT.TXT");
    const ProgramResult result = run_teldup(folder);
    EXPECT_EQ(transcript({opening_rows(example.users_file, "REPORT.TXT", "LISTING.TXT", "SORTF"),
                          example.block, closing_rows()}),
              result.output);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ((std::vector<std::string>{"TELDUP.CFG", "USERS"}), file_names_in(folder));
  }
}

// The USERS file is never written: an output that is the USERS file, the
// other output or a work file is refused right after the USERS file has been
// opened, before anything is written.
struct Clash {
  const char* what;
  std::string users_file;
  std::string listing_file;
  std::string report_file;
};

TEST(EndToEndBadInputTest, OutputThatWouldOverwriteTheUsersFileIsABadFileName) {
  const Clash cases[] = {
      {"listing is the USERS file", "USERS", "USERS", "REPORT.TXT"},
      {"report is the USERS file by another name", "USERS", "LISTING.TXT", "./USERS"},
      {"listing and report are one file", "USERS", "OUT.TXT", "OUT.TXT"},
      {"report is a work file", "USERS", "LISTING.TXT", "REPORT.$$1"},
      {"USERS file is a work file", "REPORT.$$$", "LISTING.TXT", "REPORT.TXT"},
  };
  for (const Clash& example : cases) {
    SCOPED_TRACE(example.what);
    TempDirectory folder;
    write_two_user_run(folder, example.users_file, example.listing_file, example.report_file);
    if (example.users_file != "USERS") folder.write(example.users_file, two_users_file());
    const unsigned users_bits = permission_bits(folder.file(example.users_file));
    const std::vector<std::string> files_before = file_names_in(folder);
    const ProgramResult result = run_teldup(folder);
    EXPECT_EQ(transcript({opening_rows(example.users_file, example.report_file,
                                       example.listing_file, "SORTF"),
                          bad_file_name_block(), closing_rows()}),
              result.output);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(two_users_file(), folder.read(example.users_file));
    EXPECT_EQ(users_bits, permission_bits(folder.file(example.users_file)));
    EXPECT_EQ(files_before, file_names_in(folder));
  }
}

// The built-in COPY names the file it could not read, in its own words.
TEST(EndToEndBadInputTest, MissingAppendFileStopsTheRunBeforeTheSort) {
  TempDirectory folder;
  write_two_user_run(folder, "USERS", "LISTING.TXT", "REPORT.TXT", {"Y", "MISSING.LST"});

  const ProgramResult result = run_teldup_with_builtin_interpreter(folder);

  EXPECT_EQ(transcript({two_user_rows_up_to_the_count(),
                        {"File not found - MISSING.LST"},
                        unspecified_error_block(" 5 "),
                        closing_rows()}),
            result.output);
  EXPECT_EQ(1, result.status);
  EXPECT_EQ((std::vector<std::string>{"REPORT.$$$", "TELDUP.CFG", "USERS"}), file_names_in(folder));
  EXPECT_EQ(kTwoUsersExtracted, folder.read("REPORT.$$$"));
}

}  // namespace
}  // namespace teldup
