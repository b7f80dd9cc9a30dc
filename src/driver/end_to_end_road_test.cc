// A complete run of the real teldup and sortf on a board of 57 users, the
// last of whom types the same local number as his business phone (with the
// local area code) and as his home phone. Record 24 shares that number and
// his password; every other user has one number of his own, typed twice.
//
// The local area code is 303, so "(303)555-0124" and "555-0124" both give the
// key "    555 0124". In the phone-sorted work file the lines fall as follows
// (114 lines):
//    1–46   the fillers of records 1–23, business then home line each
//   47      CAROL BAKER home          "    555 0124"
//   48, 49  WALTER ROADS business, home "    555 0124"
//   50–113  the fillers of records 25–56
//  114      CAROL BAKER business      "720 555 0199"
// Weeding drops every business line that its home line repeats and prints a
// dot at lines 25, 50, 75 and 100. The listing (58 lines): fillers 1–23,
// CAROL's and WALTER's 0124 lines (24, 25), fillers 25–56 (26–57) and CAROL's
// 720 line (58). The phone scan takes lines 24 and 25 as one group, so its
// loop index skips 25: the only dot is at 50. The password sort puts CAROL's
// two lines and WALTER's first ("GRANITE"); CAROL's pair starts nothing, her
// second line and WALTER's form the group; dots at 25 and 50.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/end_to_end_fixture.h"
#include "testing/test_platform.h"

namespace teldup {
namespace {

std::string two_digits(int number) {
  return std::string(1, static_cast<char>('0' + number / 10)) +
         static_cast<char>('0' + number % 10);
}

// The user of `record` who has the number 555-01rr, rr being the record.
BoardUser filler(int record) {
  const std::string rr = two_digits(record);
  return {"FILLER USER " + rr, "PASS" + rr, "555-01" + rr, "555-01" + rr, "951120", 10, ""};
}

std::string filler_home_line(int record) {
  const std::string rr = two_digits(record);
  return listing_line("FILLER USER " + rr, "10", "    555 01" + rr + " - HOM", "PASS" + rr,
                      "11-20-95");
}

const BoardUser kCarol = {"CAROL BAKER", "GRANITE", "(720)555-0199", "555-0124", "940612", 50, ""};
// User 57: a comment without "CI:".
const BoardUser kWalter = {"WALTER ROADS", "GRANITE", "(303)555-0124", "555-0124",
                           "950317",       110,       "CALLS LATE"};

std::vector<BoardUser> road_board() {
  std::vector<BoardUser> users;
  for (int record = 1; record <= 56; ++record) {
    users.push_back(record == 24 ? kCarol : filler(record));
  }
  users.push_back(kWalter);
  return users;
}

const std::string kCarolLocal =
    listing_line("CAROL BAKER", "50", "    555 0124 - HOM", "GRANITE", "06-12-94");
const std::string kCarolBusiness =
    listing_line("CAROL BAKER", "50", "720 555 0199 - BUS", "GRANITE", "06-12-94");
const std::string kWalterLocal =
    listing_line("WALTER ROADS", "110", "    555 0124 - HOM", "GRANITE", "03-17-95");

std::string expected_listing() {
  std::string listing;
  for (int record = 1; record <= 23; ++record) listing += filler_home_line(record);
  listing += kCarolLocal + kWalterLocal;
  for (int record = 25; record <= 56; ++record) listing += filler_home_line(record);
  return listing + kCarolBusiness;
}

TEST(EndToEndRoadTest, UserFiftySevensLocalNumberAndPasswordAreReported) {
  TempDirectory folder;
  const std::string users = users_file(road_board());
  folder.write("USERS", users);
  folder.write("TELDUP.CFG", config_file({"USERS", "LISTING.TXT", "REPORT.TXT", "303", "S", "N"}));

  const ProgramResult result = run_teldup(folder);

  EXPECT_EQ(transcript({opening_rows("USERS", "REPORT.TXT", "LISTING.TXT", "SORTF"),
                        {"Processing user record # 57 ", "Shelling to SORTF...",
                         "Beginning duplicate weeding phase....", "Comparing phone numbers.",
                         "Shelling to SORTF...", "Comparing passwords......"},
                        closing_rows()}),
            result.output);
  EXPECT_EQ(0, result.status);
  EXPECT_EQ(expected_listing(), folder.read("LISTING.TXT"));
  EXPECT_EQ(report_of({{kCarolLocal, kWalterLocal}}, {{kCarolBusiness, kWalterLocal}}),
            folder.read("REPORT.TXT"));
  EXPECT_TRUE(work_files_left(folder).empty());
  EXPECT_EQ(users, folder.read("USERS"));
  EXPECT_EQ(0600u, permission_bits(folder.file("LISTING.TXT")));
  EXPECT_EQ(0600u, permission_bits(folder.file("REPORT.TXT")));
}

}  // namespace
}  // namespace teldup
