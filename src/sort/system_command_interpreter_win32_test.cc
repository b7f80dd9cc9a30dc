// The real interpreter on Windows files and programs: the probe program of
// the tests stands in for the programs it starts, and for cmd.exe.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/win32_file_system.h"
#include "platform/win32_process_launcher.h"
#include "testing/interpreter_test_fixture.h"
#include "testing/process_test_support.h"
#include "testing/program_test_support.h"

namespace teldup {
namespace {

class SystemCommandInterpreterWin32Test
    : public InterpreterTestFixture<Win32FileSystem, Win32ProcessLauncher> {
 protected:
  // A copy of the probe under `name` in `folder`.
  void put_probe(const TempDirectory& folder, const std::string& name) {
    std::filesystem::copy_file(probe_, folder.file(name));
  }

  const std::string probe_ = built_program("teldup_test_probe");
  TempDirectory programs_;
  TempDirectory work_;
  ScopedEnvironmentVariable comspec_{"COMSPEC", std::nullopt};
  ScopedEnvironmentVariable path_{"PATH", programs_.path()};
};

// The built-in interpreter finds PROBE as probe.exe on PATH; a program in
// the current directory is never a candidate, whatever PATH holds.
TEST_F(SystemCommandInterpreterWin32Test, ProgramInTheCurrentDirectoryIsNeverRun) {
  put_probe(programs_, "probe.exe");
  put_probe(work_, "planted.exe");
  ScopedCurrentDirectory in_work(work_.path());
  EXPECT_EQ(0, error_of("PROBE exit 0"));
  ScopedEnvironmentVariable path("PATH", ";.;.\\;" + programs_.path());
  EXPECT_EQ(5, error_of("PLANTED arguments ran"));
  EXPECT_EQ("Bad command or file name\n", console_text());
  EXPECT_FALSE(work_.exists("ran"));
}

TEST_F(SystemCommandInterpreterWin32Test, FailingProgramFails) {
  put_probe(programs_, "fails.exe");
  EXPECT_EQ(5, error_of("FAILS exit 2"));
  EXPECT_EQ("", console_text());
}

// The interpreter named by COMSPEC reads the rest of its command line as
// the command: "/C" and the text reach it as they stand.
TEST_F(SystemCommandInterpreterWin32Test, ComspecGetsSlashCAndTheText) {
  ScopedEnvironmentVariable comspec("COMSPEC", probe_);
  EXPECT_EQ(0, error_of("arguments " + work_.file("args") + " SORTF \"my list.txt\"  /+57,12"));
  EXPECT_EQ("SORTF\nmy list.txt\n/+57,12\n", work_.read("args"));
}

TEST_F(SystemCommandInterpreterWin32Test, EmptyComspecLeavesTheBuiltInInterpreter) {
  ScopedEnvironmentVariable comspec("COMSPEC", "");
  const std::string extra = std::string("one\r\ntwo\0\x1a", 10);
  work_.write("REPORT.$$$", "head\r\n");
  work_.write("extra.lst", extra);
  ScopedCurrentDirectory in_work(work_.path());
  EXPECT_EQ(0, error_of("copy REPORT.$$$ + extra.lst"));
  EXPECT_EQ("head\r\n" + extra, work_.read("REPORT.$$$"));
}

}  // namespace
}  // namespace teldup
