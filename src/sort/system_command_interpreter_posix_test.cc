/*
 * Checks the interpreter with the POSIX file system and launcher against real scripts. Shell
 * characters in a command reach the program as plain words. A program in the current directory is
 * not found even when PATH names that directory. A failing script's exit status becomes error 5.
 * COMSPEC receives "/C" and the unsplit text, and an empty COMSPEC leaves COPY built in, copying
 * bytes such as NUL and Ctrl-Z unchanged.
 */
#include <gtest/gtest.h>

#include "platform/posix_file_system.h"
#include "platform/posix_process_launcher.h"
#include "testing/process_test_support.h"
#include "testing/interpreter_test_fixture.h"

namespace teldup {
namespace {

// The real interpreter on real files and programs, with COMSPEC unset and
// PATH holding only a folder of the test's own programs.
class SystemCommandInterpreterPosixTest
    : public InterpreterTestFixture<PosixFileSystem, PosixProcessLauncher> {
 protected:
  TempDirectory programs_;
  TempDirectory work_;
  // COMSPEC is unset so each test starts on the built-in path, and PATH holds only programs_, so
  // no system program can answer a word.
  ScopedEnvironmentVariable comspec_{"COMSPEC", std::nullopt};
  ScopedEnvironmentVariable path_{"PATH", programs_.path()};
};

// Whatever a configured path holds, it reaches the program as plain words.
TEST_F(SystemCommandInterpreterPosixTest, ConfiguredPathCannotChangeWhatRuns) {
  // The script writes each argument on its own line, so the file shows exactly how the text was
  // split.
  write_script(programs_, "probe", "printf '%s\\n' \"$@\" > '" + work_.file("args") + "'");
  ScopedCurrentDirectory in_work(work_.path());
  EXPECT_EQ(0, error_of("PROBE my\"list;touch pwned|touch pwned$(touch pwned)`touch pwned`&&x"
                        " REPORT.$$$"));
  // Split only at blanks: each shell construct stays inside the word it sits in, and none of the
  // embedded commands creates the file checked next.
  EXPECT_EQ("my\"list;touch\npwned|touch\npwned$(touch\npwned)`touch\npwned`&&x\nREPORT.$$$\n",
            work_.read("args"));
  EXPECT_FALSE(work_.exists("pwned"));
}

TEST_F(SystemCommandInterpreterPosixTest, ProgramInTheCurrentDirectoryIsNeverRun) {
  write_script(work_, "probe", "touch '" + work_.file("ran") + "'");
  ScopedCurrentDirectory in_work(work_.path());
  // Empty and relative PATH entries would name the current directory.
  ScopedEnvironmentVariable path("PATH", ":.:./:" + programs_.path());
  // Both spellings fail: PATH entries naming the current directory are skipped, and programs_
  // holds no probe.
  EXPECT_EQ(5, error_of("PROBE"));
  EXPECT_EQ(5, error_of("probe"));
  EXPECT_EQ("Bad command or file name\nBad command or file name\n", console_text());
  EXPECT_FALSE(work_.exists("ran"));
}

TEST_F(SystemCommandInterpreterPosixTest, FailingProgramFails) {
  write_script(programs_, "fails", "exit 2");
  EXPECT_EQ(5, error_of("FAILS"));
  EXPECT_EQ("", console_text());
}

TEST_F(SystemCommandInterpreterPosixTest, ComspecGetsSlashCAndTheText) {
  const std::string command =
      write_script(programs_, "command", "printf '%s\\n' \"$@\" > '" + work_.file("args") + "'");
  ScopedEnvironmentVariable comspec("COMSPEC", command);
  EXPECT_EQ(0, error_of("SORTF my list.txt  REPORT.$$$ /+57,12"));
  EXPECT_EQ("/C\nSORTF my list.txt  REPORT.$$$ /+57,12\n", work_.read("args"));
}

TEST_F(SystemCommandInterpreterPosixTest, EmptyComspecLeavesTheBuiltInInterpreter) {
  ScopedEnvironmentVariable comspec("COMSPEC", "");
  // Ten bytes, including a NUL and a Ctrl-Z, check that the built-in COPY appends raw bytes
  // without stopping at either.
  const std::string extra = std::string("one\r\ntwo\0\x1a", 10);
  work_.write("REPORT.$$$", "head\r\n");
  work_.write("extra.lst", extra);
  EXPECT_EQ(0, error_of("copy " + work_.file("REPORT.$$$") + " + " + work_.file("extra.lst")));
  EXPECT_EQ("head\r\n" + extra, work_.read("REPORT.$$$"));
}

}  // namespace
}  // namespace teldup
