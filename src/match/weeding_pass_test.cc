#include "match/weeding_pass.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "driver/test_run_context.h"
#include "match/match_test_support.h"

namespace teldup {
namespace {

const ListingLine kAliceBusiness = test_line("ALICE SMITH", "   555 1234 ", "ROSEBUD", " - BUS");
const ListingLine kAliceHome = test_line("ALICE SMITH", "   555 1234 ", "ROSEBUD", " - HOM");
const ListingLine kAliceCallerId = test_line("ALICE SMITH", "   555 1234 ", "ROSEBUD", " - ID");
const ListingLine kAliceOtherNumber = test_line("ALICE SMITH", "   555 9876 ", "ROSEBUD", " - ID");
const ListingLine kAliceLowerCase = test_line("Alice Smith", "   555 1234 ", "rosebud", " - HOM");
const ListingLine kBobHome = test_line("BOB JONES", "   555 1234 ", "TIGER", " - HOM");
const ListingLine kJohnDoeFirst = test_line("JOHN DOE", "   555 4444 ", "APPLE", " - HOM");
const ListingLine kJohnDoeSecond = test_line("JOHN DOE", "   555 4444 ", "PEAR", " - HOM");

// `count` lines of one user, all with different phone keys.
std::vector<ListingLine> distinct_lines(int count) {
  std::vector<ListingLine> lines;
  for (int number = 0; number < count; ++number) {
    lines.push_back(test_line("CAROL WHITE", "   555 " + std::to_string(1000 + number) + " "));
  }
  return lines;
}

// A weeding pass over the fake file system, with the extracted lines still
// in "REPORT.$$$" as the phone sort leaves them.
struct WeedingRun {
  WeedingRun() {
    config.listing_file = "PHONES.LST";
    run.files.add_file("REPORT.$$$", file_of(distinct_lines(2)));
  }
  void put_sorted(const std::string& bytes) { run.files.add_file("REPORT.$$1", bytes); }
  void weed() { run_weeding_pass(run.context, config); }
  std::string listing() const { return run.files.contents("PHONES.LST"); }
  bool has(const char* path) const { return run.files.exists(path); }

  TestRun run;
  RunConfig config;
};

struct WeedingCase {
  const char* title;
  std::string sorted;
  std::vector<ListingLine> expected_listing;
};

TEST(WeedingPass, KeepsOnlyTheLastOfEachUsersRepeatsOfANumber) {
  const WeedingCase cases[] = {
      {"an empty file gives an empty listing", "", {}},
      {"a single line is copied", file_of({kAliceHome}), {kAliceHome}},
      {"business and home numbers equal: the home line remains",
       file_of({kAliceBusiness, kAliceHome}),
       {kAliceHome}},
      {"a run of three repeats keeps its last line",
       file_of({kAliceBusiness, kAliceHome, kAliceCallerId, kBobHome}),
       {kAliceCallerId, kBobHome}},
      {"two users sharing a number are both kept",
       file_of({kAliceHome, kBobHome}),
       {kAliceHome, kBobHome}},
      {"identical names sharing a key cannot be told apart",
       file_of({kJohnDoeFirst, kJohnDoeSecond}),
       {kJohnDoeSecond}},
      {"one user's different numbers are all kept",
       file_of({kAliceHome, kAliceOtherNumber}),
       {kAliceHome, kAliceOtherNumber}},
      {"names that differ only in case are different users",
       file_of({kAliceLowerCase, kAliceHome}),
       {kAliceLowerCase, kAliceHome}},
      {"a stray end-of-file byte after the last line is not a line",
       file_of({kAliceBusiness, kAliceHome}) + "\x1a",
       {kAliceHome}},
  };
  for (const WeedingCase& weeding : cases) {
    SCOPED_TRACE(weeding.title);
    WeedingRun board;
    board.put_sorted(weeding.sorted);
    board.weed();
    EXPECT_EQ(file_of(weeding.expected_listing), board.listing());
    EXPECT_FALSE(board.has("REPORT.$$$"));
    EXPECT_FALSE(board.has("REPORT.$$1"));
  }
}

TEST(WeedingPass, MissingSortedFileCountsAsEmpty) {
  WeedingRun board;
  board.weed();
  EXPECT_TRUE(board.has("PHONES.LST"));
  EXPECT_EQ("", board.listing());
  EXPECT_EQ("Beginning duplicate weeding phase\n", board.run.transcript());
  EXPECT_FALSE(board.has("REPORT.$$1"));
}

TEST(WeedingPass, ListingFromAnEarlierRunIsReplaced) {
  WeedingRun board;
  board.run.files.add_file("PHONES.LST", file_of(distinct_lines(3)));
  board.put_sorted(file_of({kBobHome}));
  board.weed();
  EXPECT_EQ(file_of({kBobHome}), board.listing());
}

// The extracted lines are no longer needed once the phone sort has run;
// when they are gone already, the pass still completes.
TEST(WeedingPass, CompletesWhenTheExtractedLinesAreAlreadyGone) {
  WeedingRun board;
  board.run.files.remove("REPORT.$$$");
  board.put_sorted(file_of({kBobHome}));
  board.weed();
  EXPECT_EQ(file_of({kBobHome}), board.listing());
  EXPECT_FALSE(board.has("REPORT.$$1"));
}

TEST(WeedingPass, DotsAtEveryTwentyFifthComparison) {
  // With n lines there are n - 1 comparisons, numbered from 1.
  const struct {
    int lines;
    const char* dots;
  } cases[] = {{1, ""}, {25, ""}, {26, "."}, {50, "."}, {51, ".."}, {60, ".."}};
  for (const auto& dots : cases) {
    SCOPED_TRACE(dots.lines);
    WeedingRun board;
    board.put_sorted(file_of(distinct_lines(dots.lines)));
    board.weed();
    EXPECT_EQ(std::string("Beginning duplicate weeding phase") + dots.dots + "\n",
              board.run.transcript());
    EXPECT_EQ(file_of(distinct_lines(dots.lines)), board.listing());
  }
}

TEST(WeedingPass, BreakStopsThePassAndKeepsTheWorkFiles) {
  WeedingRun board;
  board.put_sorted(file_of(distinct_lines(30)));
  board.run.break_signal.is_requested = true;
  EXPECT_THROW(board.weed(), BreakRequested);
  EXPECT_TRUE(board.has("REPORT.$$$"));
  EXPECT_TRUE(board.has("REPORT.$$1"));
  EXPECT_EQ("Beginning duplicate weeding phase", board.run.transcript());
}

struct FailureCase {
  const char* path;
  FileOperation operation;
  int errno_value;
  ErrorNumber expected;
};

TEST(WeedingPass, PlatformFailuresRaiseTheirErrorAndKeepTheSortedLines) {
  const FailureCase cases[] = {
      {"REPORT.$$1", FileOperation::kOpen, EACCES, ErrorNumber::kPathFileAccessError},
      {"REPORT.$$1", FileOperation::kRead, EIO, ErrorNumber::kDeviceIoError},
      {"REPORT.$$1", FileOperation::kClose, EIO, ErrorNumber::kDeviceIoError},
      {"REPORT.$$1", FileOperation::kRemove, EACCES, ErrorNumber::kPathFileAccessError},
      {"PHONES.LST", FileOperation::kOpen, EROFS, ErrorNumber::kPathFileAccessError},
      {"PHONES.LST", FileOperation::kWrite, ENOSPC, ErrorNumber::kDiskFull},
      {"PHONES.LST", FileOperation::kClose, EDQUOT, ErrorNumber::kDiskFull},
      {"REPORT.$$$", FileOperation::kRemove, EBUSY, ErrorNumber::kPermissionDenied},
  };
  for (const FailureCase& failure : cases) {
    SCOPED_TRACE(std::string(failure.path) + " errno " + std::to_string(failure.errno_value));
    WeedingRun board;
    board.put_sorted(file_of({kAliceBusiness, kAliceHome, kBobHome}));
    board.run.files.fail_on(failure.path, failure.operation, failure.errno_value);
    EXPECT_EQ(failure.expected, error_raised_by([&] { board.weed(); }));
    EXPECT_EQ(file_of({kAliceBusiness, kAliceHome, kBobHome}),
              board.run.files.contents("REPORT.$$1"));
  }
}

TEST(WeedingPass, BadListingNamesRaiseTheirErrorBeforeAnythingIsWritten) {
  const struct {
    const char* listing_file;
    ErrorNumber expected;
  } cases[] = {
      {"", ErrorNumber::kBadFileNameOrNumber},
      {"PHONES|.LST", ErrorNumber::kBadFileName},
      {"MISSING/PHONES.LST", ErrorNumber::kPathNotFound},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.listing_file);
    WeedingRun board;
    board.config.listing_file = bad.listing_file;
    board.put_sorted(file_of({kBobHome}));
    EXPECT_EQ(bad.expected, error_raised_by([&] { board.weed(); }));
    EXPECT_EQ((std::vector<std::string>{"REPORT.$$$", "REPORT.$$1"}), board.run.files.file_names());
  }
}

}  // namespace
}  // namespace teldup
