#include "driver/run.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "driver/test_run_context.h"

namespace teldup {
namespace {

constexpr char kOpening[] =
    "TELDUP - PCBoard 14.x User File Phone Number Comparator, Version 1.8\n"
    " \n";
constexpr char kClosing[] = "\nProgram run terminated.\n";

class RunTest : public ::testing::Test {
 protected:
  int run() { return run_teldup(run_.context); }
  TestRun run_;
};

TEST_F(RunTest, MissingConfigurationFile) {
  EXPECT_EQ(kExitFailed, run());
  EXPECT_EQ(std::string(kOpening) +
                "ERR-F, Fatal Error: File Not Found\n"
                " \n"
                "Please make sure that the configuration file, TELDUP.CFG,\n"
                "exists in the current directory.\n"
                "Program execution halting.\n" +
                kClosing,
            run_.transcript());
  EXPECT_TRUE(run_.files.file_names().empty());
}

TEST_F(RunTest, UnreadableConfigurationFileGivesTheGeneralBlock) {
  run_.files.add_file("TELDUP.CFG", "U\r\nL\r\nR\r\n212\r\nS\r\nN\r\n");
  run_.files.fail_on("TELDUP.CFG", FileOperation::kRead, EIO);
  EXPECT_EQ(kExitFailed, run());
  EXPECT_EQ(std::string(kOpening) +
                "ERR-F, Fatal Error - Unspecified error encountered\n"
                " \n"
                "Error code =  57 \n"
                "Program execution halting.\n" +
                kClosing,
            run_.transcript());
}

TEST_F(RunTest, ShortConfigurationFile) {
  run_.files.add_file("TELDUP.CFG", "U\r\nL\r\nR\r\n212\r\nS\r\n");
  EXPECT_EQ(kExitFailed, run());
  EXPECT_EQ(std::string(kOpening) +
                "ERR-F, Fatal Error - Attempt to read past end of file\n"
                " \n"
                "The configuration file, TELDUP.CFG, is incomplete.\n"
                "Please edit it so that it has the required number of lines.\n"
                "Program execution halting.\n" +
                kClosing,
            run_.transcript());
}

TEST_F(RunTest, BadSortSelectorCreatesNoFile) {
  run_.files.add_file("TELDUP.CFG", "U\r\nL\r\nR\r\n212\r\nX\r\nN\r\n");
  EXPECT_EQ(kExitFailed, run());
  EXPECT_EQ(std::string(kOpening) +
                "Your config file does not properly specify the use of SORTF or QSORT.\n"
                "Please redo the config file and run the program again.\n" +
                kClosing,
            run_.transcript());
  EXPECT_EQ(std::vector<std::string>{"TELDUP.CFG"}, run_.files.file_names());
}

TEST_F(RunTest, BreakBeforeTheConfigurationStopsTheRun) {
  run_.break_signal.is_requested = true;
  EXPECT_EQ(exit_status_for(StopRequest::kBreak), run());
  EXPECT_EQ(std::string(kOpening) + "*Break*\n", run_.transcript());
}

}  // namespace
}  // namespace teldup
