/*
 * Tests run_weeding_pass over a fake file system. Each run starts with "REPORT.$$$" holding two
 * lines, and a test puts the phone-sorted lines in "REPORT.$$1". Table cases show which repeats
 * are dropped and check that both work files are deleted. Other tests cover the progress dots,
 * breaks, failed file operations before and after the replacement, and how the new listing takes
 * the listing's name. They also cover permissions and refused or badly formed listing names.
 */
#include "match/weeding_pass.h"

#include <gtest/gtest.h>

#include <functional>

#include "testing/match_test_support.h"
#include "testing/run_error_assertions.h"
#include "testing/test_run_context.h"

namespace teldup {
namespace {

// The three ALICE SMITH lines share name and key and differ only in suffix, so weeding treats them
// as repeats.
const ListingLine kAliceBusiness = test_line("ALICE SMITH", "   555 1234 ", "ROSEBUD", " - BUS");
const ListingLine kAliceHome = test_line("ALICE SMITH", "   555 1234 ", "ROSEBUD", " - HOM");
const ListingLine kAliceCallerId = test_line("ALICE SMITH", "   555 1234 ", "ROSEBUD", " - ID");
// Same name, different key, so this line is never a repeat of the others.
const ListingLine kAliceOtherNumber = test_line("ALICE SMITH", "   555 9876 ", "ROSEBUD", " - ID");
// Matches kAliceHome except for the case of name and password.
const ListingLine kAliceLowerCase = test_line("Alice Smith", "   555 1234 ", "rosebud", " - HOM");
const ListingLine kBobHome = test_line("BOB JONES", "   555 1234 ", "TIGER", " - HOM");
const ListingLine kJohnDoeFirst = test_line("JOHN DOE", "   555 4444 ", "APPLE", " - HOM");
// Same name and key as kJohnDoeFirst with a different password, so weeding drops the first line.
const ListingLine kJohnDoeSecond = test_line("JOHN DOE", "   555 4444 ", "PEAR", " - HOM");

// `count` lines of one user, all with different phone keys.
std::vector<ListingLine> distinct_lines(int count) {
  std::vector<ListingLine> lines;
  for (int number = 0; number < count; ++number) {
    // Keys 1000 upward are all different, so a pass over these lines drops none of them.
    lines.push_back(test_line("CAROL WHITE", "   555 " + std::to_string(1000 + number) + " "));
  }
  return lines;
}

// A weeding pass over the fake file system, with the extracted lines still
// in "REPORT.$$$" as the phone sort leaves them.
struct WeedingRun {
  WeedingRun() {
    config.listing_file = "PHONES.LST";
    // "REPORT.$$$" is present from the start so tests can check that the pass deletes it.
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

// A sort that left nothing is no result: the pass is not taken for one that
// found no lines, and creates nothing.
TEST(WeedingPass, MissingSortedFileIsNotFoundAndLeavesTheEarlierListing) {
  WeedingRun board;
  board.run.files.add_file("PHONES.LST", "earlier listing");
  EXPECT_RUN_ERROR(ErrorNumber::kFileNotFound, board.weed(););
  EXPECT_EQ("earlier listing", board.listing());
  // No replacement file appears, and "REPORT.$$$" is kept.
  EXPECT_EQ((std::vector<std::string>{"PHONES.LST", "REPORT.$$$"}), board.run.files.file_names());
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
    // distinct_lines has no repeats, so the listing equals the input.
    EXPECT_EQ(file_of(distinct_lines(dots.lines)), board.listing());
  }
}

TEST(WeedingPass, BreakStopsThePassKeepsTheWorkFilesAndTheEarlierListing) {
  WeedingRun board;
  board.run.files.add_file("PHONES.LST", "earlier listing");
  board.put_sorted(file_of(distinct_lines(30)));
  board.run.break_signal.is_requested = true;
  EXPECT_THROW(board.weed(), BreakRequested);
  EXPECT_EQ((std::vector<std::string>{"PHONES.LST", "REPORT.$$$", "REPORT.$$1"}),
            board.run.files.file_names());
  EXPECT_EQ("earlier listing", board.listing());
  // The break comes at the first step, before any dot and before the line is ended.
  EXPECT_EQ("Beginning duplicate weeding phase", board.run.transcript());
}

// Each failure keeps the sorted lines. One that strikes before the new
// listing has replaced the earlier one leaves the earlier one whole and no
// trace of the new one.
TEST(WeedingPass, PlatformFailuresRaiseTheirErrorAndKeepTheSortedLines) {
  const FailureCase cases[] = {
      {"REPORT.$$1", FileOperation::kOpen, ErrorNumber::kPathFileAccessError},
      {"REPORT.$$1", FileOperation::kRead, ErrorNumber::kDeviceIoError},
      {"REPORT.$$1", FileOperation::kClose, ErrorNumber::kDeviceIoError},
      {"PHONES.LST.writing1", FileOperation::kOpen, ErrorNumber::kPathFileAccessError},
      {"PHONES.LST.writing1", FileOperation::kWrite, ErrorNumber::kDiskFull},
      {"PHONES.LST.writing1", FileOperation::kClose, ErrorNumber::kDiskFull},
      {"PHONES.LST", FileOperation::kRename, ErrorNumber::kPathFileAccessError},
  };
  for (const FailureCase& failure : cases) {
    SCOPED_TRACE(failure.path);
    WeedingRun board;
    board.run.files.add_file("PHONES.LST", "earlier listing");
    board.put_sorted(file_of({kAliceBusiness, kAliceHome, kBobHome}));
    board.run.files.fail_on(failure.path, failure.operation, failure.failure);
    EXPECT_RUN_ERROR(failure.failure, board.weed(););
    // In every case the sorted lines are still in "REPORT.$$1", unchanged.
    EXPECT_EQ(file_of({kAliceBusiness, kAliceHome, kBobHome}),
              board.run.files.contents("REPORT.$$1"));
    EXPECT_EQ("earlier listing", board.listing());
    // The list of file names shows that no "PHONES.LST.writing1" is left behind.
    EXPECT_EQ((std::vector<std::string>{"PHONES.LST", "REPORT.$$$", "REPORT.$$1"}),
              board.run.files.file_names());
  }
}

// Deleting the work files comes after the new listing is in place.
TEST(WeedingPass, FailedDeletionOfAWorkFileComesWithTheNewListingInPlace) {
  const FailureCase cases[] = {
      {"REPORT.$$1", FileOperation::kRemove, ErrorNumber::kPathFileAccessError},
      {"REPORT.$$$", FileOperation::kRemove, ErrorNumber::kPermissionDenied},
  };
  for (const FailureCase& failure : cases) {
    SCOPED_TRACE(failure.path);
    WeedingRun board;
    board.put_sorted(file_of({kAliceBusiness, kAliceHome, kBobHome}));
    board.run.files.fail_on(failure.path, failure.operation, failure.failure);
    // The listing is already replaced, so even when removal fails it holds the weeded lines.
    EXPECT_RUN_ERROR(failure.failure, board.weed(););
    EXPECT_EQ(file_of({kAliceHome, kBobHome}), board.listing());
  }
}

// The new listing replaces what stands under the name without going through
// it: a symbolic link there is replaced, and the file it led to is left
// alone. The listing keeps the permissions of the operator's own earlier
// listing, but not those of a file another user put under the name.
TEST(WeedingPass, NewListingReplacesTheNameAndTakesOnlyTheOperatorsPermissions) {
  const struct {
    const char* title;
    std::function<void(FakeFileSystem&)> plant;
    // The mode the new listing is expected to have after the run.
    uint32_t expected_permissions;
  } cases[] = {
      {"no earlier listing", [](FakeFileSystem&) {}, 0600},
      {"the operator's listing of mode 0644",
       [](FakeFileSystem& files) { files.add_file("PHONES.LST", "earlier", 0644); }, 0644},
      {"another user's file of mode 0666",
       [](FakeFileSystem& files) {
         files.add_file("PHONES.LST", "planted", 0666);
         files.give_to_other_user("PHONES.LST");
       },
       0600},
      {"a symbolic link to another file",
       [](FakeFileSystem& files) {
         files.add_file("NOTES.TXT", "notes", 0644);
         files.add_symbolic_link("PHONES.LST", "NOTES.TXT");
       },
       0600},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.title);
    WeedingRun board;
    row.plant(board.run.files);
    board.put_sorted(file_of({kBobHome}));
    board.weed();
    EXPECT_EQ(file_of({kBobHome}), board.listing());
    EXPECT_EQ(row.expected_permissions, board.run.files.permissions("PHONES.LST"));
    // NOTES.TXT is either absent or still holds "notes"; writing the listing never goes through
    // the link.
    EXPECT_EQ(board.run.files.exists("NOTES.TXT") ? "notes" : "",
              board.run.files.contents("NOTES.TXT"));
  }
}

TEST(WeedingPass, ListingNameThatIsNotAFileIsRefused) {
  const struct {
    const char* title;
    std::function<void(FakeFileSystem&)> plant;
  } cases[] = {
      {"a folder", [](FakeFileSystem& files) { files.add_folder("PHONES.LST"); }},
      {"a device", [](FakeFileSystem& files) { files.add_special_file("PHONES.LST"); }},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.title);
    WeedingRun board;
    row.plant(board.run.files);
    board.put_sorted(file_of({kBobHome}));
    // A folder or device under the listing name is refused with kPathFileAccessError, and the
    // sorted lines are kept.
    EXPECT_RUN_ERROR(ErrorNumber::kPathFileAccessError, board.weed(););
    EXPECT_TRUE(board.has("REPORT.$$1"));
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
    EXPECT_RUN_ERROR(bad.expected, board.weed(););
    // Only the two work files remain, so a bad name stops the pass before any listing or
    // replacement file is made.
    EXPECT_EQ((std::vector<std::string>{"REPORT.$$$", "REPORT.$$1"}), board.run.files.file_names());
  }
}

}  // namespace
}  // namespace teldup
