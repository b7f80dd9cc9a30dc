// The real sortf and qsort programs on real files: sorting, failing, and
// sorting in runs on disk within a memory budget.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sort_programs/sort_executables_fixture.h"
#include "testing/end_to_end_fixture.h"
#include "testing/program_test_support.h"

namespace teldup {
namespace {

TEST(SortExecutables, SortfAndQsortSortRealFiles) {
  TempDirectory folder;
  folder.write("REPORT.$$$", "2 b\n1 c\r\n2 a\r\n\x1A");
  ProgramResult sortf = run_program(built_program("sortf"),
                                    {"REPORT.$$$", "REPORT.$$1", "/+1,1", "/Q"}, folder.path());
  EXPECT_EQ(0, sortf.status);
  EXPECT_EQ("", sortf.output);
  EXPECT_EQ("1 c\r\n2 b\r\n2 a\r\n", folder.read("REPORT.$$1"));

  ProgramResult qsort =
      run_program(built_program("qsort"), {"REPORT.$$1", "REPORT.$$1", "/+3:1"}, folder.path());
  EXPECT_EQ(0, qsort.status);
  EXPECT_EQ("2 a\r\n2 b\r\n1 c\r\n", folder.read("REPORT.$$1"));
}

TEST(SortExecutables, FailureGivesNonZeroStatusAndKeepsTheOutput) {
  TempDirectory folder;
  folder.write("REPORT.$$1", "stale\r\n");
  const ProgramResult sort =
      run_program(built_program("sortf"), {"REPORT.$$$", "REPORT.$$1", "/+1,1"}, folder.path());
  EXPECT_EQ(1, sort.status);
  expect_one_line(sort.errors);
  EXPECT_EQ("stale\r\n", folder.read("REPORT.$$1"));
  EXPECT_EQ(std::vector<std::string>{"REPORT.$$1"}, file_names_in(folder));
}

// sortf's output of IN, sorted within the memory budget given ("" for the
// budget the machine's memory gives).
std::string sorted_by_sortf(const TempDirectory& folder, const std::string& memory_budget) {
  const std::string budget =
      memory_budget.empty() ? "TELDUP_SORT_MEMORY" : "TELDUP_SORT_MEMORY=" + memory_budget;
  const ProgramResult sort =
      run_program(built_program("sortf"), {"IN", "SORTED", "/+1,30"}, folder.path(), {budget});
  EXPECT_EQ(0, sort.status) << sort.errors;
  EXPECT_EQ("", sort.errors);
  std::string sorted = folder.read("SORTED");
  std::filesystem::remove(folder.file("SORTED"));
  return sorted;
}

// An input many times the memory budget is sorted in runs on disk and
// merged: the output is the very output of a sort in memory, and no run is
// left behind.
TEST(SortExecutables, AMemoryBudgetGivesTheSameOutputAndRemovesItsRuns) {
  TempDirectory folder;
  folder.write("IN", many_lines(300000));  // 15 MB
  const std::string in_memory = sorted_by_sortf(folder, "");
  ASSERT_EQ(folder.read("IN").size(), in_memory.size());
  EXPECT_TRUE(in_memory == sorted_by_sortf(folder, "2")) << "the outputs differ";
  EXPECT_EQ(std::vector<std::string>{"IN"}, file_names_in(folder));
}

}  // namespace
}  // namespace teldup
