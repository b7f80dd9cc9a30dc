// Complete runs of the real teldup and its sort programs on small handmade
// boards: every shape of phone text and caller-ID comment, phone and password
// groups, an earlier listing appended, and an empty board. The local area
// code is 303 throughout.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/end_to_end_fixture.h"
#include "testing/test_platform.h"

namespace teldup {
namespace {

// A password field that another program filled with NUL bytes after the
// text: it neither equals "TIGER" padded with blanks nor sorts with it.
const std::string kTigerWithNuls = std::string("TIGER") + std::string(7, '\0');

// The first board. Work file lines and their keys, user by user:
//  ANNA   BUS "555-0142" and HOM "555-0142"             -> "    555 0142" twice
//  BRUNO  BUS "(303)555-0150", HOM "555-0150"           -> "    555 0150" twice
//         ID  "303-555-0150" (positions 4–15)           -> "    555 0150"
//         ID  "720-555-0161" (17–28, after ";" in 16)   -> "720 555 0161"
//  CLARA  BUS "1720-555-0190" (11 characters left)      -> "17205550190 "
//         HOM "(303)555-0142"; comment "ci:" is no marker -> "    555 0142"
//  DIRK   BUS "555-01" (5 left)                         -> "INVALID NUMB"
//         HOM "720/555 0161"                            -> "720 555 0161"
//         ID  "555-0142    "                            -> "    555 0142"
//  ERIKA  BUS "(720)555-0177"                           -> "720 555 0177"
//         HOM blank                                     -> "BLANK NUMB  "
//         ID  "(720)555-017", the number cut at 15;     -> "INVALID NUMB"
//             position 16 is "7", so no second number
//  FRANZ  BUS "555-0199", HOM "555 0199"                -> "    555 0199" twice
//         ID  twelve blanks after "CI:"                 -> "BLANK NUMB  "
//  GRETA  BUS "303 555 0188", HOM "555-0188"            -> "    555 0188" twice
//  HANS   BUS "720.555.0123" (dots stay, 12 left)       -> "720.555.0123"
//         HOM "5551234567890" (13 left, cut)            -> "555123456789"
const std::vector<BoardUser> kFirstBoard = {
    {"ANNA ABBOTT", "TIGER", "555-0142", "555-0142", "950704", 20, "FRIEND OF CLARA"},
    {"BRUNO BECK", "MAPLE", "(303)555-0150", "555-0150", "940101", 10,
     "CI:303-555-0150;720-555-0161"},
    {"CLARA CRUZ", "TIGER", "1720-555-0190", "(303)555-0142", "931231", 255, "ci:555-0199"},
    {"DIRK DUNN", "OAK", "555-01", "720/555 0161", "960315", 0, "CI:555-0142"},
    {"ERIKA EBERT", kTigerWithNuls, "(720)555-0177", "", "970930", 100,
     "CI:(720)555-0177;303-555-0100"},
    {"FRANZ FISCHER", "MAPLE", "555-0199", "555 0199", "980228", 30, "CI:"},
    {"GRETA GROSS", "TIGER", "303 555 0188", "555-0188", "990101", 40, ""},
    {"HANS HOLT", "PINE", "720.555.0123", "5551234567890", "000101", 50, ""},
};

// Its listing: the phone-sorted lines without those that the next line
// repeats for the same user (ANNA's, BRUNO's, FRANZ's and GRETA's business
// lines, BRUNO's home line).
const std::string kAnna0142 =
    listing_line("ANNA ABBOTT", "20", "    555 0142 - HOM", "TIGER", "07-04-95");
const std::string kClara0142 =
    listing_line("CLARA CRUZ", "255", "    555 0142 - HOM", "TIGER", "12-31-93");
const std::string kDirk0142 =
    listing_line("DIRK DUNN", "0", "    555 0142 - ID", "OAK", "03-15-96");
const std::string kBruno0150 =
    listing_line("BRUNO BECK", "10", "    555 0150 - ID", "MAPLE", "01-01-94");
const std::string kGreta0188 =
    listing_line("GRETA GROSS", "40", "    555 0188 - HOM", "TIGER", "01-01-99");
const std::string kFranz0199 =
    listing_line("FRANZ FISCHER", "30", "    555 0199 - HOM", "MAPLE", "02-28-98");
const std::string kClaraLong =
    listing_line("CLARA CRUZ", "255", "17205550190  - BUS", "TIGER", "12-31-93");
const std::string kHansCut =
    listing_line("HANS HOLT", "50", "555123456789 - HOM", "PINE", "01-01-00");
const std::string kBruno0161 =
    listing_line("BRUNO BECK", "10", "720 555 0161 - ID", "MAPLE", "01-01-94");
const std::string kDirk0161 =
    listing_line("DIRK DUNN", "0", "720 555 0161 - HOM", "OAK", "03-15-96");
const std::string kErika0177 =
    listing_line("ERIKA EBERT", "100", "720 555 0177 - BUS", kTigerWithNuls, "09-30-97");
const std::string kHansDots =
    listing_line("HANS HOLT", "50", "720.555.0123 - BUS", "PINE", "01-01-00");
const std::string kErikaBlank =
    listing_line("ERIKA EBERT", "100", "BLANK NUMB   - HOM", kTigerWithNuls, "09-30-97");
const std::string kFranzBlank =
    listing_line("FRANZ FISCHER", "30", "BLANK NUMB   - ID", "MAPLE", "02-28-98");
const std::string kDirkInvalid =
    listing_line("DIRK DUNN", "0", "INVALID NUMB - BUS", "OAK", "03-15-96");
const std::string kErikaInvalid =
    listing_line("ERIKA EBERT", "100", "INVALID NUMB - ID", kTigerWithNuls, "09-30-97");

const std::string kFirstListing =
    file_of({kAnna0142, kClara0142, kDirk0142, kBruno0150, kGreta0188, kFranz0199, kClaraLong,
             kHansCut, kBruno0161, kDirk0161, kErika0177, kHansDots, kErikaBlank, kFranzBlank,
             kDirkInvalid, kErikaInvalid});

// Phone groups: 0142 (three users), 720 555 0161, the blank and the invalid
// numbers; the last runs to the end of the listing and is closed all the same.
// The password sort gives MAPLE: BRUNO 0150, BRUNO 0161, FRANZ 0199, FRANZ
// blank; OAK: DIRK three times; PINE: HANS twice; TIGER with NULs: ERIKA
// three times; TIGER: ANNA, CLARA 0142, CLARA long, GRETA. In MAPLE, BRUNO's
// pair starts nothing, then BRUNO's second line and FRANZ's first are written
// and FRANZ's second is skipped; in TIGER, ANNA and CLARA's first line are
// written, CLARA's second is skipped and GRETA is written.
const std::string kFirstReport = report_of(
    {
        {kAnna0142, kClara0142, kDirk0142},
        {kBruno0161, kDirk0161},
        {kErikaBlank, kFranzBlank},
        {kDirkInvalid, kErikaInvalid},
    },
    {
        {kBruno0161, kFranz0199},
        {kAnna0142, kClara0142, kGreta0188},
    });

// Lines of a user who is on no board: if any stale file were read, he would
// turn up in the 0142 group.
std::string stale_lines(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) {
    lines += listing_line("ZED STALE", "1", "    555 0142 - HOM", "TIGER", "01-01-90");
  }
  return lines;
}

std::vector<std::string> standard_config(const std::string& selector) {
  return {"USERS", "LISTING.TXT", "REPORT.TXT", "303", selector, "N"};
}

TEST(EndToEndBoardTest, QsortRunReportsPhoneAndPasswordGroups) {
  TempDirectory folder;
  const std::string users = users_file(kFirstBoard);
  folder.write("USERS", users);
  folder.write("TELDUP.CFG", config_file(standard_config("Q")));
  // Left behind by an interrupted run: replaced, never extended or read.
  folder.write("REPORT.$$$", stale_lines(30));
  folder.write("REPORT.$$1", stale_lines(30));
  folder.write("LISTING.TXT", stale_lines(40));
  const unsigned old_listing_bits = permission_bits(folder.file("LISTING.TXT"));

  const ProgramResult result = run_teldup(folder);

  EXPECT_EQ(transcript({opening_rows("USERS", "REPORT.TXT", "LISTING.TXT", "QSORT"),
                        {"Processing user record # 8 ", "Shelling to QSORT...",
                         "Beginning duplicate weeding phase", "Comparing phone numbers",
                         "Shelling to QSORT...", "Comparing passwords...."},
                        closing_rows()}),
            result.output);
  EXPECT_EQ(0, result.status);
  EXPECT_EQ(kFirstListing, folder.read("LISTING.TXT"));
  EXPECT_EQ(kFirstReport, folder.read("REPORT.TXT"));
  EXPECT_TRUE(work_files_left(folder).empty());
  EXPECT_EQ(users, folder.read("USERS"));
  // A file that exists already keeps its permissions; a new one is the owner's.
  EXPECT_EQ(old_listing_bits, permission_bits(folder.file("LISTING.TXT")));
  EXPECT_EQ(0600u, permission_bits(folder.file("REPORT.TXT")));
}

// The same board a few months later, with the first board's listing appended.
// New work file lines, user by user:
//  ANNA   BUS, HOM "555-0142", now dated 08-01-96        -> "    555 0142" twice
//  IVAN   BUS "555-0150", HOM "(303)555-0150"           -> "    555 0150" twice
//  JULIA  BUS "720-555-0177", HOM blank                 -> "720 555 0177", blank
//  KARL   BUS "555-0111", HOM "555-0122"
//         ID "555-0111" padded to position 15, ";" in 16, ID "555-0133"
//  LENA   BUS "555-0122", HOM "555-0199"
// With the 16 appended lines the work file has 28; weeding prints a dot at
// line 25 and drops KARL's business line (his caller-ID line repeats it),
// IVAN's business line, ANNA's new business line and her old home line, which
// sorts before the new one by its year.
const std::vector<BoardUser> kLaterBoard = {
    {"ANNA ABBOTT", "TIGER", "555-0142", "555-0142", "960801", 20, "FRIEND OF CLARA"},
    {"IVAN IVES", "OAK", "555-0150", "(303)555-0150", "960802", 15, ""},
    {"JULIA JONES", "JUNIPER", "720-555-0177", "", "960803", 60, ""},
    {"KARL KING", "JUNIPER", "555-0111", "555-0122", "960804", 5, "CI:555-0111    ;555-0133"},
    {"LENA LANG", "ZEBRA", "555-0122", "555-0199", "960805", 1, ""},
};

const std::string kKarl0111 =
    listing_line("KARL KING", "5", "    555 0111 - ID", "JUNIPER", "08-04-96");
const std::string kKarl0122 =
    listing_line("KARL KING", "5", "    555 0122 - HOM", "JUNIPER", "08-04-96");
const std::string kLena0122 =
    listing_line("LENA LANG", "1", "    555 0122 - BUS", "ZEBRA", "08-05-96");
const std::string kKarl0133 =
    listing_line("KARL KING", "5", "    555 0133 - ID", "JUNIPER", "08-04-96");
const std::string kAnnaLater =
    listing_line("ANNA ABBOTT", "20", "    555 0142 - HOM", "TIGER", "08-01-96");
const std::string kIvan0150 =
    listing_line("IVAN IVES", "15", "    555 0150 - HOM", "OAK", "08-02-96");
const std::string kLena0199 =
    listing_line("LENA LANG", "1", "    555 0199 - HOM", "ZEBRA", "08-05-96");
const std::string kJulia0177 =
    listing_line("JULIA JONES", "60", "720 555 0177 - BUS", "JUNIPER", "08-03-96");
const std::string kJuliaBlank =
    listing_line("JULIA JONES", "60", "BLANK NUMB   - HOM", "JUNIPER", "08-03-96");

TEST(EndToEndBoardTest, AppendedEarlierListingJoinsTheGroups) {
  TempDirectory folder;
  folder.write("USERS", users_file(kLaterBoard));
  folder.write("OLD.LST", kFirstListing);
  folder.write("TELDUP.CFG",
               config_file({"USERS", "LISTING.TXT", "REPORT.TXT", "303", "S", "Y", "OLD.LST"}));

  const ProgramResult result = run_teldup(folder);

  EXPECT_EQ(transcript({opening_rows("USERS", "REPORT.TXT", "LISTING.TXT", "SORTF"),
                        {"Processing user record # 5 ", "Shelling to SORTF...",
                         "Beginning duplicate weeding phase.", "Comparing phone numbers",
                         "Shelling to SORTF...", "Comparing passwords...."},
                        closing_rows()}),
            result.output);
  EXPECT_EQ(0, result.status);
  EXPECT_EQ(
      file_of({kKarl0111,  kKarl0122,   kLena0122,   kKarl0133,   kAnnaLater,   kClara0142,
               kDirk0142,  kBruno0150,  kIvan0150,   kGreta0188,  kFranz0199,   kLena0199,
               kClaraLong, kHansCut,    kBruno0161,  kDirk0161,   kErika0177,   kJulia0177,
               kHansDots,  kErikaBlank, kFranzBlank, kJuliaBlank, kDirkInvalid, kErikaInvalid}),
      folder.read("LISTING.TXT"));
  // Password order: JUNIPER (JULIA twice, KARL three times), MAPLE (BRUNO,
  // FRANZ twice each), OAK (DIRK three times, IVAN), PINE, TIGER with NULs,
  // TIGER (ANNA, CLARA twice, GRETA), ZEBRA (LENA twice).
  EXPECT_EQ(report_of(
                {
                    {kKarl0122, kLena0122},
                    {kAnnaLater, kClara0142, kDirk0142},
                    {kBruno0150, kIvan0150},
                    {kFranz0199, kLena0199},
                    {kBruno0161, kDirk0161},
                    {kErika0177, kJulia0177},
                    {kErikaBlank, kFranzBlank, kJuliaBlank},
                    {kDirkInvalid, kErikaInvalid},
                },
                {
                    {kJuliaBlank, kKarl0111},
                    {kBruno0161, kFranz0199},
                    {kDirkInvalid, kIvan0150},
                    {kAnnaLater, kClara0142, kGreta0188},
                }),
            folder.read("REPORT.TXT"));
  EXPECT_TRUE(work_files_left(folder).empty());
  EXPECT_EQ(kFirstListing, folder.read("OLD.LST"));
}

TEST(EndToEndBoardTest, EmptyBoardWritesAnEmptyListingAndTheReportFrame) {
  TempDirectory folder;
  folder.write("USERS", "");
  folder.write("TELDUP.CFG", config_file(standard_config("Q")));

  const ProgramResult result = run_teldup(folder);

  EXPECT_EQ(transcript({opening_rows("USERS", "REPORT.TXT", "LISTING.TXT", "QSORT"),
                        {"Processing user record #", "Shelling to QSORT...",
                         "Beginning duplicate weeding phase", "Comparing phone numbers",
                         "Shelling to QSORT...", "Comparing passwords...."},
                        closing_rows()}),
            result.output);
  EXPECT_EQ(0, result.status);
  ASSERT_TRUE(folder.exists("LISTING.TXT"));
  EXPECT_EQ("", folder.read("LISTING.TXT"));
  EXPECT_EQ(report_of({}, {}), folder.read("REPORT.TXT"));
  EXPECT_TRUE(work_files_left(folder).empty());
  EXPECT_EQ(0600u, permission_bits(folder.file("LISTING.TXT")));
}

}  // namespace
}  // namespace teldup
