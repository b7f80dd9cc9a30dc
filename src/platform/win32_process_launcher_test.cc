/*
 * Tests Win32ProcessLauncher by starting a probe program built with the tests, whose first
 * argument picks what it does ("arguments", "exit", "environment", "sleep"); where the probe is
 * given a file in the temporary folder, the test reads that file back line by line and compares.
 * Each test gets a fresh TempDirectory and launcher, and runs without a break unless it passes its
 * own stop.
 */
#include "platform/win32_process_launcher.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/path_rules.h"
#include "testing/process_test_support.h"
#include "testing/program_test_support.h"
#include "testing/stop_signals.h"

namespace teldup {
namespace {

class Win32ProcessLauncherTest : public ::testing::Test {
 protected:
  // Only the argument list varies, so each test names just what the probe should do.
  std::optional<int> run(const std::vector<std::string>& arguments) {
    return launcher_.run(probe_, arguments, no_break_);
  }

  TempDirectory folder_;
  const std::string probe_ = built_program("teldup_test_probe");
  Win32ProcessLauncher launcher_;
  NoStop no_break_;
};

TEST_F(Win32ProcessLauncherTest, ArgumentsArriveUnchangedAndTheStatusComesBack) {
  // The words cover what the command-line quoting must carry intact: spaces, an empty argument,
  // embedded quotes, trailing backslashes next to a closing quote, and shell characters that must
  // stay plain text because no interpreter reads this line.
  const std::vector<std::string> words = {"my file", "a;b",       "\"q\"",  "",      "end\\",
                                          "x\\\"y",  "C:\\a b\\", "%PATH%", "|&<>^", "/+1,25"};
  std::vector<std::string> arguments = {"arguments", folder_.file("args")};
  arguments.insert(arguments.end(), words.begin(), words.end());
  EXPECT_EQ(0, run(arguments));
  EXPECT_EQ(words, lines_of(folder_.read("args")));
  // A status the probe chooses comes back unchanged through GetExitCodeProcess.
  EXPECT_EQ(3, run({"exit", "3"}));
}

TEST_F(Win32ProcessLauncherTest, ProgramThatCannotBeStartedGivesNoStatus) {
  folder_.write("plain.exe", "not a program");
  // A missing file, a file that is not a program image and a folder all make CreateProcessA fail,
  // so run gives nullopt and no status.
  EXPECT_EQ(std::nullopt, launcher_.run(folder_.file("missing.exe"), {}, no_break_));
  EXPECT_EQ(std::nullopt, launcher_.run(folder_.file("plain.exe"), {}, no_break_));
  EXPECT_EQ(std::nullopt, launcher_.run(folder_.path(), {}, no_break_));
}

// The command interpreter reads its text as a command line: the text must
// reach it as it stands, not quoted as one argument.
TEST_F(Win32ProcessLauncherTest, TheInterpreterGetsItsTextUnquoted) {
  // The probe is passed as the interpreter and splits the text itself, so "my list" arriving as
  // one word without its quotes shows the text went through unquoted.
  EXPECT_EQ(
      0, launcher_.run_command_interpreter(
             probe_, "arguments " + folder_.file("args") + " SORTF \"my list\" /+1,25", no_break_));
  EXPECT_EQ((std::vector<std::string>{"SORTF", "my list", "/+1,25"}),
            lines_of(folder_.read("args")));
}

// teldup's own folder comes first on a started program's PATH, and the
// interpreter is told not to look for programs in the current directory.
TEST_F(Win32ProcessLauncherTest, TheProgramsEnvironmentNamesTeldupsFolderFirst) {
  // PATH is fixed to one folder so the expected value is exact: the launcher's folder, a
  // semicolon, then the old PATH.
  ScopedEnvironmentVariable path("PATH", "C:\\windows\\system32");
  EXPECT_EQ(0, run({"environment", folder_.file("environment"), "PATH",
                    "NoDefaultCurrentDirectoryInExePath"}));
  EXPECT_EQ(
      (std::vector<std::string>{"PATH=" + launcher_.executable_folder() + ";C:\\windows\\system32",
                                "NoDefaultCurrentDirectoryInExePath=1"}),
      lines_of(folder_.read("environment")));
}

// Without a console nothing reaches the program when the operator stops
// the run: it is ended, and the wait with it.
TEST_F(Win32ProcessLauncherTest, AStopEndsAProgramThatSharesNoConsole) {
  DWORD process;
  // The same test as has_console(): with a console the launcher never ends the program, so this
  // case cannot be observed.
  if (::GetConsoleProcessList(&process, 1) > 0) {
    GTEST_SKIP() << "with a console, a stop reaches the program through it";
  }
  const auto start = std::chrono::steady_clock::now();
  // The probe would sleep 30000 ms; only the launcher ending it lets run return early.
  const std::optional<int> status = launcher_.run(probe_, {"sleep", "30000"}, StopFromQuestion(1));
  // Five seconds is far below the sleep yet leaves room for the 100 ms wait slices.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // 130 is the status the launcher ends the job with, not one the probe chose.
  EXPECT_EQ(130, status);
}

TEST_F(Win32ProcessLauncherTest, OnlyAbsolutePathFoldersAreSearched) {
  ScopedEnvironmentVariable path(
      "PATH", "C:\\Windows;;relative;.\\bin;\"C:\\a;b\";D:\\x\\;\\\\server\\share;E:rel;\\root");
  EXPECT_EQ((std::vector<std::string>{"C:\\Windows", "C:\\a;b", "D:\\x\\", "\\\\server\\share"}),
            launcher_.path_folders());
}

TEST_F(Win32ProcessLauncherTest, ComspecIsReadFromTheEnvironment) {
  {
    ScopedEnvironmentVariable comspec("COMSPEC", "C:\\DOS\\COMMAND.COM");
    EXPECT_EQ("C:\\DOS\\COMMAND.COM", launcher_.comspec());
  }
  // With COMSPEC unset GetEnvironmentVariableA returns 0, sized_text gives nothing, and comspec()
  // falls back to "".
  ScopedEnvironmentVariable no_comspec("COMSPEC", std::nullopt);
  EXPECT_EQ("", launcher_.comspec());
}

TEST_F(Win32ProcessLauncherTest, ExecutableFolderHoldsTheRunningProgram) {
  const std::string folder = launcher_.executable_folder();
  // The folder must start with a drive letter; a network or relative form fails here.
  ASSERT_NE(0u, path_rules::drive_designator_length(folder)) << folder;
  EXPECT_TRUE(launcher_.is_executable_file(path_rules::join(folder, "teldup_tests.exe")));
  // A folder exists but carries FILE_ATTRIBUTE_DIRECTORY, so it is not taken as a program.
  EXPECT_FALSE(launcher_.is_executable_file(folder));
  EXPECT_FALSE(launcher_.is_executable_file(path_rules::join(folder, "missing.exe")));
}

}  // namespace
}  // namespace teldup
