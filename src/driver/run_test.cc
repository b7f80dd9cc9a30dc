#include "driver/run.h"

#include <gtest/gtest.h>

#include "testing/end_to_end_fixture.h"
#include "testing/test_run_context.h"

namespace teldup {
namespace {

// The transcript of a run that prints `rows` between the banner and the
// closing lines.
std::string run_transcript(const Rows& rows) {
  return transcript({banner_rows(), rows, closing_rows()});
}

class RunTest : public ::testing::Test {
 protected:
  int run() { return run_teldup(run_.context, standard_error_); }
  TestRun run_;
  StringSink standard_error_;
};

TEST_F(RunTest, MissingConfigurationFile) {
  EXPECT_EQ(kExitFailed, run());
  EXPECT_EQ(run_transcript(configuration_not_found_block()), run_.transcript());
  EXPECT_TRUE(run_.files.file_names().empty());
}

TEST_F(RunTest, UnreadableConfigurationFileGivesTheGeneralBlock) {
  run_.files.add_file("TELDUP.CFG", "U\r\nL\r\nR\r\n212\r\nS\r\nN\r\n");
  run_.files.fail_on("TELDUP.CFG", FileOperation::kRead, ErrorNumber::kDeviceIoError);
  EXPECT_EQ(kExitFailed, run());
  EXPECT_EQ(run_transcript(unspecified_error_block(" 57 ")), run_.transcript());
}

TEST_F(RunTest, ShortConfigurationFile) {
  run_.files.add_file("TELDUP.CFG", "U\r\nL\r\nR\r\n212\r\nS\r\n");
  EXPECT_EQ(kExitFailed, run());
  EXPECT_EQ(run_transcript(incomplete_configuration_block()), run_.transcript());
}

TEST_F(RunTest, BadSortSelectorCreatesNoFile) {
  run_.files.add_file("TELDUP.CFG", "U\r\nL\r\nR\r\n212\r\nX\r\nN\r\n");
  EXPECT_EQ(kExitFailed, run());
  EXPECT_EQ(run_transcript({"Your config file does not properly specify the use of SORTF or QSORT.",
                            "Please redo the config file and run the program again."}),
            run_.transcript());
  EXPECT_EQ(std::vector<std::string>{"TELDUP.CFG"}, run_.files.file_names());
}

TEST_F(RunTest, BreakBeforeTheConfigurationStopsTheRun) {
  run_.break_signal.is_requested = true;
  EXPECT_EQ(exit_status_for(StopRequest::kBreak), run());
  EXPECT_EQ(transcript({banner_rows(), {"*Break*"}}), run_.transcript());
  EXPECT_EQ("", standard_error_.text);
}

// A run that fails says on standard error, in one line, what it was doing,
// with which file and why (here in the fake file system's words), since
// nobody may be watching its console.
TEST(RunFailureLineTest, FailedRunSaysWhyOnStandardError) {
  const struct {
    const char* config;  // nothing: no TELDUP.CFG
    const char* line;
  } cases[] = {
      {nullptr,
       "teldup: error 53: cannot open the configuration file TELDUP.CFG: File not found\n"},
      {"USERS\r\nL\r\nR\r\n212\r\nS\r\nN\r\n",
       "teldup: error 53: cannot open the USERS file USERS: File not found\n"},
      {"GONE/USERS\r\nL\r\nR\r\n212\r\nS\r\nN\r\n",
       "teldup: error 76: cannot open the USERS file GONE/USERS: Path not found\n"},
      {"U\x01\r\nL\r\nR\r\n212\r\nS\r\nN\r\n",
       "teldup: error 64: U?: character not allowed in a file name\n"},
      {"U\r\nL\r\nR\r\n212\r\nS\r\n", "teldup: error 62: TELDUP.CFG: too few items\n"},
      {"U\r\nL\r\nR\r\n212\r\nSORTF\r\nN\r\n",
       "teldup: the sort program named in TELDUP.CFG is neither S (SORTF) nor Q (QSORT): "
       "\"SORTF\"\n"},
      // The commands here only record their texts, so the sort writes nothing.
      {"U\r\nL\r\nR\r\n212\r\nS\r\nN\r\n",
       "teldup: error 5: the sort program left no REPORT.$$1\n"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.line);
    TestRun run;
    if (row.config) run.files.add_file("TELDUP.CFG", row.config);
    run.files.add_file("U", std::string(400, ' '));
    StringSink standard_error;
    EXPECT_EQ(kExitFailed, run_teldup(run.context, standard_error));
    EXPECT_EQ(row.line, standard_error.text);
  }
}

// A console that can no longer be written (a closed pipe) stops the run at
// its next step, as a break does, and the reason goes to standard error.
TEST_F(RunTest, UnwritableConsoleStopsTheRunAndSaysWhy) {
  run_.files.add_file("TELDUP.CFG", "U\r\nL\r\nR\r\n212\r\nS\r\nN\r\n");
  run_.recorded.sink.failing_with = "Broken pipe";
  EXPECT_EQ(kExitFailed, run());
  EXPECT_EQ("teldup: the console can no longer be written: Broken pipe\n", standard_error_.text);
  EXPECT_EQ(std::vector<std::string>{"TELDUP.CFG"}, run_.files.file_names());
}

}  // namespace
}  // namespace teldup
