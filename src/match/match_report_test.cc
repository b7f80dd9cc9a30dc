/*
 * Tests run_match_report over a fake file system, with a double in place of the sort command.
 * Table cases feed sorted lines to each section and compare the whole report file, built from the
 * fixed headers plus the expected groups. Further tests trace the progress dots through the scan
 * steps and check that the work file is deleted. Failure tests break the sort, stop the run or
 * fail single file operations. They show that the earlier report survives and no unfinished file
 * is left.
 */
#include "match/match_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "testing/match_test_support.h"
#include "testing/run_error_assertions.h"
#include "testing/test_run_context.h"

namespace teldup {
namespace {

const ListingLine kSeparator = make_separator_line();
const std::vector<ListingLine> kPhoneHeader = {
    kSeparator, make_title_line("Users with matching phone numbers"), kSeparator};
const std::vector<ListingLine> kPasswordHeader = {make_title_line("Users with matching passwords"),
                                                  kSeparator};

// The report file that holds `phone_groups` and `password_groups`.
std::string report_of(const std::vector<ListingLine>& phone_groups,
                      const std::vector<ListingLine>& password_groups) {
  // Phone header, phone groups, password header, password groups, in that order.
  return file_of(
      joined(joined(joined(kPhoneHeader, phone_groups), kPasswordHeader), password_groups));
}

// Stands in for the password sort: records the command and leaves the
// given lines in "REPORT.$$$" (an empty file unless told otherwise, or
// nothing at all), or fails as a sort would.
class PasswordSortDouble : public CommandInterpreter {
 public:
  explicit PasswordSortDouble(FakeFileSystem& files) : files_(files) {}

  // The command is recorded before any failure, so a failing sort still counts as run. An engaged
  // `sorted_output` becomes "REPORT.$$$", and a reset one leaves no file for the scan to open.
  void run_command(const std::string& text) override {
    commands.push_back(text);
    if (fails) throw RunError(ErrorNumber::kIllegalFunctionCall, "sort failed");
    if (sorted_output) files_.add_file("REPORT.$$$", *sorted_output);
  }

  std::vector<std::string> commands;
  // Defaults to an empty string, so an unconfigured run reads an empty sorted file and writes no
  // password groups.
  std::optional<std::string> sorted_output = std::string();
  bool fails = false;

 private:
  FakeFileSystem& files_;
};

// A match report over the fake file system.
struct ReportRun {
  // An empty listing exists by default, so every test can run without setting one up.
  ReportRun() {
    config.listing_file = "PHONES.LST";
    config.report_file = "MATCHES.RPT";
    config.sort_selector = "S";
    run.files.add_file("PHONES.LST", "");
  }
  void put_listing(const std::vector<ListingLine>& lines) {
    run.files.add_file("PHONES.LST", file_of(lines));
  }
  void put_password_sorted(const std::vector<ListingLine>& lines) {
    sort.sorted_output = file_of(lines);
  }
  void report() { run_match_report(context, config); }
  std::string report_file() const { return run.files.contents("MATCHES.RPT"); }
  // The transcript up to its first newline is the phone section's line with its dots.
  std::string first_console_line() {
    const std::string transcript = run.transcript();
    return transcript.substr(0, transcript.find('\n'));
  }

  TestRun run;
  // `sort` must be declared after `run` because it binds to run.files. `context` comes after both
  // because it refers to each.
  PasswordSortDouble sort{run.files};
  RunContext context{run.files, run.console, sort, run.break_signal};
  RunConfig config;
};

struct ScanCase {
  const char* title;
  std::vector<ListingLine> sorted;
  std::vector<ListingLine> expected_groups;
};

// Phone keys in listing order; users A, B, C, D share key 1000.
const ListingLine kAdams = test_line("ADAMS", "   555 1000 ", "ALPHA");
// Same name and key as kAdams, so only the suffix tells the two lines apart.
const ListingLine kAdamsAgain = test_line("ADAMS", "   555 1000 ", "ALPHA", " - ID");
const ListingLine kBaker = test_line("BAKER", "   555 1000 ", "BRAVO");
const ListingLine kClark = test_line("CLARK", "   555 1000 ", "CHARLIE");
const ListingLine kDavis = test_line("DAVIS", "   555 2000 ", "DELTA");
const ListingLine kEvans = test_line("EVANS", "   555 2000 ", "ECHO");
const ListingLine kFox = test_line("FOX", "   555 3000 ", "FOXTROT");
// Differs from kFox's key only in the twelfth column.
const ListingLine kGrayLowerCaseKey = test_line("GRAY", "   555 3000x", "GOLF");

TEST(MatchReportPhoneSection, WritesEachRunOfEqualKeysFollowedByASeparator) {
  const ScanCase cases[] = {
      {"an empty listing has no groups", {}, {}},
      {"one line has no groups", {kAdams}, {}},
      {"no shared keys", {kAdams, kDavis, kFox}, {}},
      {"three users sharing a key form one group",
       {kAdams, kBaker, kClark, kDavis},
       {kAdams, kBaker, kClark, kSeparator}},
      {"a group that runs to the last line is closed",
       {kFox, kDavis, kEvans},
       {kDavis, kEvans, kSeparator}},
      {"adjacent groups are each closed",
       {kAdams, kBaker, kDavis, kEvans},
       {kAdams, kBaker, kSeparator, kDavis, kEvans, kSeparator}},
      {"lines of one name are written",
       {kAdams, kAdamsAgain, kBaker},
       {kAdams, kAdamsAgain, kBaker, kSeparator}},
      {"keys are compared over all twelve columns", {kFox, kGrayLowerCaseKey}, {}},
  };
  for (const ScanCase& scan : cases) {
    SCOPED_TRACE(scan.title);
    ReportRun board;
    board.put_listing(scan.sorted);
    board.report();
    // The password section stays empty because the sort double leaves an empty file by default.
    EXPECT_EQ(report_of(scan.expected_groups, {}), board.report_file());
  }
}

// Password-sorted lines: A1 and A2 are one user's lines, B1 and B2 another's.
const ListingLine kA1 = test_line("ADAMS", "   555 1000 ", "ROSEBUD");
const ListingLine kA2 = test_line("ADAMS", "   555 7000 ", "ROSEBUD");
const ListingLine kB1 = test_line("BAKER", "   555 2000 ", "ROSEBUD");
const ListingLine kB2 = test_line("BAKER", "   555 8000 ", "ROSEBUD");
const ListingLine kC = test_line("CLARK", "   555 3000 ", "ROSEBUD");
const ListingLine kCTiger = test_line("CLARK", "   555 3000 ", "TIGER");
const ListingLine kDTiger = test_line("DAVIS", "   555 4000 ", "TIGER");
const ListingLine kELowerCase = test_line("EVANS", "   555 5000 ", "rosebud");

TEST(MatchReportPasswordSection, WritesEachUserOncePerRunOfEqualPasswords) {
  const ScanCase cases[] = {
      {"nothing sorted has no groups", {}, {}},
      {"one line has no groups", {kA1}, {}},
      {"one user's lines alone form no group", {kA1, kA2}, {}},
      {"A1 A2 B: the group opens at A2", {kA1, kA2, kB1}, {kA2, kB1, kSeparator}},
      {"A B1 B2 C: B2 is skipped", {kA1, kB1, kB2, kC}, {kA1, kB1, kC, kSeparator}},
      {"a group that runs to the last line is closed", {kA1, kB1, kB2}, {kA1, kB1, kSeparator}},
      {"adjacent groups are each closed",
       {kA1, kB1, kCTiger, kDTiger},
       {kA1, kB1, kSeparator, kCTiger, kDTiger, kSeparator}},
      {"names are compared with the line just before",
       {kA1, kB1, kA2},
       {kA1, kB1, kA2, kSeparator}},
      {"passwords that differ only in case are different", {kELowerCase, kA1}, {}},
  };
  for (const ScanCase& scan : cases) {
    SCOPED_TRACE(scan.title);
    ReportRun board;
    board.put_password_sorted(scan.sorted);
    board.report();
    // The listing is empty by default, so only the password section has groups.
    EXPECT_EQ(report_of({}, scan.expected_groups), board.report_file());
  }
}

// `count` lines of different users who share one phone key and one
// password, in name order.
std::vector<ListingLine> users_sharing_everything(int count) {
  std::vector<ListingLine> lines;
  for (int number = 0; number < count; ++number) {
    // Numbers from 10000 keep every name five digits long, so name order matches numeric order.
    lines.push_back(test_line("USER " + std::to_string(10000 + number), "   555 1000 ", "SHARED"));
  }
  return lines;
}

TEST(MatchReport, GroupsOfAnyLengthAreWrittenWhole) {
  // 1500 lines would give dots at steps 25 through 1475. The group opened at step 1 takes every
  // line, though, so the scan never reaches them.
  const std::vector<ListingLine> group = users_sharing_everything(1500);
  ReportRun board;
  board.put_listing(group);
  board.put_password_sorted(group);
  board.report();
  EXPECT_EQ(report_of(joined(group, {kSeparator}), joined(group, {kSeparator})),
            board.report_file());
  // The whole file is one group opened at the first line: no dots.
  EXPECT_EQ("Comparing phone numbers\nShelling to SORTF...\nComparing passwords....\n",
            board.run.transcript());
}

// `count` lines with different phone keys and passwords; `group_first` and
// the line after it share a key (0: no group).
std::vector<ListingLine> listing_with_pair_at(int count, int group_first) {
  std::vector<ListingLine> lines;
  for (int number = 1; number <= count; ++number) {
    const int key = number == group_first + 1 ? number - 1 : number;
    lines.push_back(test_line("USER " + std::to_string(number),
                              "   555 " + std::to_string(1000 + key) + " ",
                              "PASSWORD" + std::to_string(number)));
  }
  return lines;
}

// 30 lines give steps 1 to 29, and the dot is printed at step 25.
TEST(MatchReport, DotsFollowTheScanStepsSoAGroupCanSkipOne) {
  const struct {
    int group_first;
    const char* console_line;
  } cases[] = {
      {0, "Comparing phone numbers."},
      {23, "Comparing phone numbers."},  // steps 23, 25, 26, ...
      {24, "Comparing phone numbers"},   // step 24 takes lines 24 and 25, then 26, ...
      {25, "Comparing phone numbers."},  // the dot comes before line 25 is compared
  };
  for (const auto& dots : cases) {
    SCOPED_TRACE(dots.group_first);
    ReportRun board;
    board.put_listing(listing_with_pair_at(30, dots.group_first));
    board.report();
    EXPECT_EQ(dots.console_line, board.first_console_line());
  }
}

TEST(MatchReport, DotsRestartForThePasswordSection) {
  const std::vector<ListingLine> lines = listing_with_pair_at(30, 0);
  ReportRun board;
  board.put_listing(lines);
  board.put_password_sorted(lines);
  board.report();
  // Each section's 30 lines give 29 steps and one dot. "Comparing passwords...." already holds
  // four dots, so five appear.
  EXPECT_EQ("Comparing phone numbers.\nShelling to SORTF...\nComparing passwords.....\n",
            board.run.transcript());
}

TEST(MatchReport, WritesBothSectionsAndDeletesTheSortedCopy) {
  ReportRun board;
  // An earlier 40-line report is replaced whole, not appended to.
  board.run.files.add_file("MATCHES.RPT", file_of(users_sharing_everything(40)));
  board.put_listing({kAdams, kBaker, kDavis, kEvans, kFox});
  board.put_password_sorted({kA1, kB1, kB2, kCTiger, kDTiger});
  board.report();
  EXPECT_EQ(report_of({kAdams, kBaker, kSeparator, kDavis, kEvans, kSeparator},
                      {kA1, kB1, kSeparator, kCTiger, kDTiger, kSeparator}),
            board.report_file());
  EXPECT_EQ(file_of({kAdams, kBaker, kDavis, kEvans, kFox}),
            board.run.files.contents("PHONES.LST"));
  EXPECT_EQ(1u, board.sort.commands.size());
  EXPECT_FALSE(board.run.files.exists("REPORT.$$$"));
}

TEST(MatchReport, EmptyListingGivesOnlyTheHeadersAndLeavesNoWorkFile) {
  ReportRun board;
  board.report();
  EXPECT_EQ(report_of({}, {}), board.report_file());
  // The sort double creates an empty "REPORT.$$$". Its absence here shows it was removed, and no
  // replacement file is left behind.
  EXPECT_EQ((std::vector<std::string>{"MATCHES.RPT", "PHONES.LST"}), board.run.files.file_names());
}

// A report cut short is never left to pass for a whole one: the earlier
// report stays as it was, and the unfinished one is removed.
TEST(MatchReport, FailedOrStoppedRunLeavesTheEarlierReportWhole) {
  const struct {
    const char* title;
    std::function<void(ReportRun&)> disturb;
  } cases[] = {
      {"the password sort fails", [](ReportRun& board) { board.sort.fails = true; }},
      {"the password sort leaves no output",
       [](ReportRun& board) { board.sort.sorted_output.reset(); }},
      {"a break during the phone section",
       [](ReportRun& board) { board.run.break_signal.is_requested = true; }},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.title);
    ReportRun board;
    board.run.files.add_file("MATCHES.RPT", "earlier report");
    board.put_listing({kDavis, kEvans});
    row.disturb(board);
    EXPECT_ANY_THROW(board.report());
    EXPECT_EQ("earlier report", board.report_file());
    // The test expects no file under this name, the one the replacement is written to in these
    // runs.
    EXPECT_FALSE(board.run.files.exists("MATCHES.RPT.writing1"));
  }
}

TEST(MatchReport, PasswordSortThatLeavesNoOutputIsAFailedCommand) {
  ReportRun board;
  board.put_listing({kDavis, kEvans});
  board.sort.sorted_output.reset();
  // A missing sorted file raises kIllegalFunctionCall, not the kFileNotFound a missing listing
  // gives.
  EXPECT_RUN_ERROR(ErrorNumber::kIllegalFunctionCall, board.report(););
}

TEST(MatchReport, BreakStopsTheScanBeforeThePasswordSort) {
  ReportRun board;
  board.put_listing({kDavis, kEvans});
  board.run.break_signal.is_requested = true;
  EXPECT_THROW(board.report(), BreakRequested);
  // The break is raised during the phone scan, so the sort never runs.
  EXPECT_TRUE(board.sort.commands.empty());
}

// Every failure before the new report is in place leaves no report; the
// listing is never touched.
TEST(MatchReport, PlatformFailuresRaiseTheirErrorAndLeaveTheListingAlone) {
  const FailureCase cases[] = {
      {"PHONES.LST", FileOperation::kOpen, ErrorNumber::kFileNotFound},
      {"PHONES.LST", FileOperation::kRead, ErrorNumber::kDeviceIoError},
      {"PHONES.LST", FileOperation::kClose, ErrorNumber::kDeviceIoError},
      {"MATCHES.RPT.writing1", FileOperation::kOpen, ErrorNumber::kPathFileAccessError},
      {"MATCHES.RPT.writing1", FileOperation::kWrite, ErrorNumber::kDiskFull},
      {"MATCHES.RPT.writing1", FileOperation::kClose, ErrorNumber::kDeviceIoError},
      {"MATCHES.RPT", FileOperation::kRename, ErrorNumber::kPathFileAccessError},
      {"REPORT.$$$", FileOperation::kOpen, ErrorNumber::kTooManyFiles},
      {"REPORT.$$$", FileOperation::kRead, ErrorNumber::kDeviceIoError},
      {"REPORT.$$$", FileOperation::kClose, ErrorNumber::kDeviceIoError},
      {"REPORT.$$$", FileOperation::kRemove, ErrorNumber::kPathFileAccessError},
  };
  for (const FailureCase& failure : cases) {
    SCOPED_TRACE(failure.path);
    ReportRun board;
    board.put_listing({kAdams, kBaker});
    board.put_password_sorted({kA1, kB1});
    board.run.files.fail_on(failure.path, failure.operation, failure.failure);
    EXPECT_RUN_ERROR(failure.failure, board.report(););
    EXPECT_EQ(file_of({kAdams, kBaker}), board.run.files.contents("PHONES.LST"));
    // MATCHES.RPT exists only when the failing operation is the work file's removal, which comes
    // after the replacement.
    EXPECT_EQ(failure.operation == FileOperation::kRemove, board.run.files.exists("MATCHES.RPT"));
    EXPECT_FALSE(board.run.files.exists("MATCHES.RPT.writing1"));
  }
}

TEST(MatchReport, MissingListingLeavesAnEarlierReportUntouched) {
  ReportRun board;
  // Removing the default listing makes its open fail before any report file is created.
  board.run.files.remove("PHONES.LST");
  board.run.files.add_file("MATCHES.RPT", "earlier report");
  EXPECT_RUN_ERROR(ErrorNumber::kFileNotFound, board.report(););
  EXPECT_EQ("earlier report", board.report_file());
}

TEST(MatchReport, BadFileNamesRaiseTheirErrorBeforeAnythingIsWritten) {
  const struct {
    const char* listing_file;
    const char* report_file;
    ErrorNumber expected;
  } cases[] = {
      {"PHONES.LST", "", ErrorNumber::kBadFileNameOrNumber},
      {"PHONES.LST", "MATCHES?.RPT", ErrorNumber::kBadFileName},
      {"PHONES.LST", "MISSING/MATCHES.RPT", ErrorNumber::kPathNotFound},
      {"", "MATCHES.RPT", ErrorNumber::kBadFileNameOrNumber},
      {"PHONES;1.LST", "MATCHES.RPT", ErrorNumber::kBadFileName},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(std::string(bad.listing_file) + " / " + bad.report_file);
    ReportRun board;
    board.config.listing_file = bad.listing_file;
    board.config.report_file = bad.report_file;
    EXPECT_RUN_ERROR(bad.expected, board.report(););
    // Only the listing remains, so no replacement or work file was created for any bad name.
    EXPECT_EQ((std::vector<std::string>{"PHONES.LST"}), board.run.files.file_names());
  }
}

}  // namespace
}  // namespace teldup
