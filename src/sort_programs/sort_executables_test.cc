#include <gtest/gtest.h>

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
  ProgramResult sortf =
      run_program(built_program("sortf"), {"REPORT.$$$", "REPORT.$$1", "/+1,1"}, folder.path());
  EXPECT_EQ(1, sortf.status);
  EXPECT_EQ("stale\r\n", folder.read("REPORT.$$1"));
  EXPECT_FALSE(folder.exists("REPORT.$$1.sorting1"));
}

}  // namespace
}  // namespace teldup
