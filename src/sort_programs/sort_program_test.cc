/*
 * Runs sortf and qsort against a FakeFileSystem and checks what a user sees: the exit status, the
 * single error line, and the output's contents and permission bits, plus the names left in the
 * folder. The fixture holds a two-line input and an older output, so each failure test can show
 * that the output survived. Injected platform failures cover both the in-memory way (unlimited
 * budget) and the run-and-merge way (a four-byte budget), and a stop is requested at several
 * points of a multi-block sort.
 */
#include "sort_programs/sort_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "testing/fake_file_system.h"
#include "testing/stop_signals.h"

namespace teldup {
namespace {

// A folder with an input file and an output left by an earlier run.
class SortProgram : public ::testing::Test {
 protected:
  // The input's lines are out of order and its bits differ from the output's, so a sorted result
  // with 0640 shows both that the lines were sorted and that the bits were copied.
  SortProgram() {
    files_.add_file("IN", "b\r\na\r\n", 0640);
    files_.add_file("OUT", "earlier output\r\n", 0600);
  }

  // Default SortSettings give an unlimited budget and an empty creation mask, so the input is
  // sorted in memory and the output keeps the input's bits unchanged.
  int sortf(const std::vector<std::string>& arguments) {
    return run_sort_program(SortDialect::kSortf, arguments, SortSettings(), files_, errors_,
                            NoStop());
  }

  // A failed sort: non-zero status, one line on the error sink, the output
  // as it was and no temporary file left.
  void expect_failure_naming(const std::string& problem) {
    // Exactly one newline, and it is the last byte: a problem text that held a newline of its own
    // would count two.
    EXPECT_EQ(1, std::count(errors_.text.begin(), errors_.text.end(), '\n')) << errors_.text;
    EXPECT_EQ('\n', errors_.text.back());
    EXPECT_EQ(0u, errors_.text.find("sortf: ")) << errors_.text;
    EXPECT_NE(std::string::npos, errors_.text.find(problem)) << errors_.text;
    EXPECT_EQ("earlier output\r\n", files_.contents("OUT"));
    EXPECT_EQ(0600u, files_.access_rights("OUT"));
    // Only the two fixture files remain, so every temporary such as OUT.sorting1 was removed.
    EXPECT_EQ((std::vector<std::string>{"IN", "OUT"}), files_.file_names());
  }

  FakeFileSystem files_;
  StringSink errors_;
};

TEST_F(SortProgram, SucceedsSilentlyAndGivesTheOutputTheInputsPermissions) {
  EXPECT_EQ(0, sortf({"IN", "OUT"}));
  EXPECT_EQ("", errors_.text);
  EXPECT_EQ("a\r\nb\r\n", files_.contents("OUT"));
  EXPECT_EQ(0640u, files_.access_rights("OUT"));
  EXPECT_EQ((std::vector<std::string>{"IN", "OUT"}), files_.file_names());
}

TEST_F(SortProgram, CreatesAMissingOutput) {
  files_.remove("OUT");
  EXPECT_EQ(0, sortf({"IN", "NEW"}));
  EXPECT_EQ("a\r\nb\r\n", files_.contents("NEW"));
  EXPECT_EQ(0640u, files_.access_rights("NEW"));
}

// OUT.sorting1 is the first temporary name tried; with it taken, the sort must use another name
// and neither overwrite nor remove the file it found.
TEST_F(SortProgram, LeavesAFileThatHoldsATemporaryNameAlone) {
  files_.add_file("OUT.sorting1", "someone else's", 0644);
  EXPECT_EQ(0, sortf({"IN", "OUT"}));
  EXPECT_EQ("a\r\nb\r\n", files_.contents("OUT"));
  EXPECT_EQ("someone else's", files_.contents("OUT.sorting1"));
  EXPECT_EQ((std::vector<std::string>{"IN", "OUT", "OUT.sorting1"}), files_.file_names());
}

TEST_F(SortProgram, MissingInputFails) {
  // The switch is well formed, so the failure must come from opening the input and name it.
  EXPECT_NE(0, sortf({"MISSING", "OUT", "/+1,1"}));
  expect_failure_naming("MISSING");
}

TEST_F(SortProgram, BadSwitchFailsBeforeAnyFileIsTouched) {
  EXPECT_NE(0, sortf({"IN", "OUT", "/+1:1"}));
  expect_failure_naming("/+1:1");
  // Arguments are parsed before the Sort is built, so a bad switch fails with no file system call
  // at all.
  EXPECT_EQ(0, files_.operation_count());
}

TEST_F(SortProgram, QsortNamesItselfInItsMessage) {
  EXPECT_NE(0, run_sort_program(SortDialect::kQsort, {"IN", "OUT", "/Q"}, SortSettings(), files_,
                                errors_, NoStop()));
  EXPECT_EQ(0u, errors_.text.find("qsort: ")) << errors_.text;
}

TEST_F(SortProgram, OutputInAMissingFolderFails) {
  EXPECT_NE(0, sortf({"IN", "NOFOLDER/OUT"}));
  expect_failure_naming("NOFOLDER/OUT");
}

struct InjectedFailure {
  const char* name;
  std::string path;
  FileOperation operation;
  ErrorNumber failure;
  uint64_t memory_budget;  // bytes
};

// A budget under the input's size: each line becomes a run of its own on
// disk, and the runs are merged.
constexpr uint64_t kTinyBudget = 4;
// Any input fits this budget, so the sort takes the in-memory way with a single temporary file.
constexpr uint64_t kNoBudget = std::numeric_limits<uint64_t>::max();

TEST_F(SortProgram, PlatformFailuresLeaveTheOutputAsItWasAndNoTemporaryFile) {
  // Under the tiny budget OUT.sorting1 and OUT.sorting2 are the runs of the two lines and
  // OUT.sorting3 is their merge; under no budget OUT.sorting1 is the one sorted copy.
  const InjectedFailure failures[] = {
      {"opening the input", "IN", FileOperation::kOpen, ErrorNumber::kPathFileAccessError,
       kNoBudget},
      {"closing the input", "IN", FileOperation::kClose, ErrorNumber::kDeviceIoError, kNoBudget},
      {"creating the temporary file", "OUT.sorting1", FileOperation::kOpen,
       ErrorNumber::kPathFileAccessError, kNoBudget},
      {"writing the temporary file", "OUT.sorting1", FileOperation::kWrite, ErrorNumber::kDiskFull,
       kNoBudget},
      {"closing the temporary file", "OUT.sorting1", FileOperation::kClose, ErrorNumber::kDiskFull,
       kNoBudget},
      {"replacing the output", "OUT", FileOperation::kRename, ErrorNumber::kPathFileAccessError,
       kNoBudget},
      {"reading the input in chunks", "IN", FileOperation::kRead, ErrorNumber::kDeviceIoError,
       kTinyBudget},
      {"closing the input read in chunks", "IN", FileOperation::kClose, ErrorNumber::kDeviceIoError,
       kTinyBudget},
      {"creating the second run", "OUT.sorting2", FileOperation::kOpen,
       ErrorNumber::kPathFileAccessError, kTinyBudget},
      {"writing a run", "OUT.sorting2", FileOperation::kWrite, ErrorNumber::kDiskFull, kTinyBudget},
      {"reading a run back", "OUT.sorting1", FileOperation::kRead, ErrorNumber::kDeviceIoError,
       kTinyBudget},
      {"writing the merged runs", "OUT.sorting3", FileOperation::kWrite, ErrorNumber::kDiskFull,
       kTinyBudget},
      {"replacing the output by the merge", "OUT", FileOperation::kRename,
       ErrorNumber::kPathFileAccessError, kTinyBudget},
  };
  for (const InjectedFailure& failure : failures) {
    SCOPED_TRACE(failure.name);
    // A fresh file system for each case, so neither an injected failure nor a file left by one
    // case carries over.
    files_ = FakeFileSystem();
    files_.add_file("IN", "b\r\na\r\n", 0640);
    files_.add_file("OUT", "earlier output\r\n", 0600);
    errors_.text.clear();
    files_.fail_on(failure.path, failure.operation, failure.failure);
    SortSettings settings;
    settings.memory_budget = failure.memory_budget;
    EXPECT_NE(0, run_sort_program(SortDialect::kSortf, {"IN", "OUT"}, settings, files_, errors_,
                                  NoStop()));
    expect_failure_naming(failure.path);
  }
}

TEST_F(SortProgram, AControlCharacterInAFileNameCannotSplitTheMessage) {
  EXPECT_NE(0, sortf({"MISS\nING", "OUT"}));
  // The newline in the name is shown as a question mark, which keeps the failure to one line.
  expect_failure_naming("MISS?ING");
}

// Ctrl+C at each step of a sort whose output takes several blocks: after
// reading, after sorting, and between output blocks. Each time the sort
// stops with the interrupted status, leaves the output untouched and removes
// its temporary file.
TEST_F(SortProgram, BreakAtAnyStepLeavesTheOutputUntouchedAndNoTemporaryFile) {
  std::string many_lines;
  // About 5 MB: three output blocks of 2 MiB.
  for (int i = 0; i < 500000; ++i) many_lines += std::to_string(i % 977) + " line\r\n";
  files_.add_file("IN", many_lines, 0640);
  // The same IN is sorted once per value; after each, expect_failure_naming checks that OUT is
  // still the earlier output, so no interrupted sort leaves anything for the next.
  for (int first_requested : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(first_requested);
    errors_.text.clear();
    StopFromQuestion break_signal(first_requested);
    EXPECT_EQ(130, run_sort_program(SortDialect::kSortf, {"IN", "OUT"}, SortSettings(), files_,
                                    errors_, break_signal));
    expect_failure_naming("interrupted");
  }
}

}  // namespace
}  // namespace teldup
