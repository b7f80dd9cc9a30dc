/*
 * Runs real child programs, mostly shell scripts written into a temporary folder, through
 * PosixProcessLauncher. It checks that arguments arrive verbatim, that exit statuses and signal
 * deaths come back, and that unstartable programs give no status. It also checks that break and
 * stop requests reach the child, that its umask and signal dispositions are reset, and that the
 * executable test, PATH and COMSPEC reading and the executable folder behave.
 */
#include "platform/posix_process_launcher.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "testing/posix_programs.h"
#include "testing/process_test_support.h"
#include "testing/stop_signals.h"

namespace teldup {
namespace {

// Written from a signal handler, hence volatile sig_atomic_t; each CaughtSigint resets it.
volatile sig_atomic_t test_break_arrived = 0;

void note_test_break(int) { test_break_arrived = 1; }

// Catches SIGINT like the program's own break signal while it lives, so that
// a child can press Ctrl+Break on the test.
class CaughtSigint : public BreakSignal {
 public:
  // Installs the handler and saves the earlier action, which the destructor puts back.
  CaughtSigint() {
    test_break_arrived = 0;
    struct sigaction action = {};
    action.sa_handler = note_test_break;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &earlier_);
  }
  ~CaughtSigint() override { sigaction(SIGINT, &earlier_, nullptr); }
  StopRequest stop_request() const override {
    // Once any SIGINT arrives, the request stays kBreak for the rest of the object's life.
    return test_break_arrived != 0 ? StopRequest::kBreak : StopRequest::kNone;
  }

 private:
  struct sigaction earlier_;
};

class PosixProcessLauncherTest : public ::testing::Test {
 protected:
  std::optional<int> run(const std::string& program, const std::vector<std::string>& arguments) {
    return launcher_.run(program, arguments, no_break_);
  }

  TempDirectory folder_;
  PosixProcessLauncher launcher_;
  NoStop no_break_;
};

TEST_F(PosixProcessLauncherTest, ArgumentsArriveUnchangedAndTheStatusComesBack) {
  const std::string program = write_script(
      folder_, "probe", "printf '%s\\n' \"$@\" > '" + folder_.file("args") + "'\nexit 3");
  // Spaces, shell metacharacters, a command substitution, quotes and an empty string show that no
  // shell reparses the arguments.
  const std::vector<std::string> arguments = {"my file", "a;b", "$(touch x)", "\"q\"", "|", ""};
  EXPECT_EQ(3, run(program, arguments));
  // The empty last argument appears as a blank line.
  EXPECT_EQ("my file\na;b\n$(touch x)\n\"q\"\n|\n\n", folder_.read("args"));
  // The absence of x proves that $(touch x) never ran.
  EXPECT_FALSE(folder_.exists("x"));
}

TEST_F(PosixProcessLauncherTest, ExitStatusesAndSignals) {
  EXPECT_EQ(0, run("/bin/true", {}));
  EXPECT_EQ(1, run("/bin/false", {}));
  const std::string killed = write_script(folder_, "killed", "kill -TERM $$\nsleep 5");
  // The script sends itself SIGTERM, which comes back as 128 plus the signal number.
  EXPECT_EQ(128 + SIGTERM, run(killed, {}));
}

TEST_F(PosixProcessLauncherTest, ProgramThatCannotBeStartedGivesNoStatus) {
  folder_.write("plain", "#!/bin/sh\nexit 0\n");
  ::chmod(folder_.file("plain").c_str(), 0600);
  // A missing file, a file without execute permission and a folder all fail to start, so run
  // returns no value.
  EXPECT_EQ(std::nullopt, run(folder_.file("missing"), {}));
  EXPECT_EQ(std::nullopt, run(folder_.file("plain"), {}));
  EXPECT_EQ(std::nullopt, run(folder_.path(), {}));
}

TEST_F(PosixProcessLauncherTest, ProgramWritesToOurStandardOutput) {
  const std::string program = write_script(folder_, "hello", "echo hello");
  // stdio is flushed before descriptor 1 is swapped, so no buffered test output lands in the
  // capture file.
  std::fflush(stdout);
  const int saved_output = ::dup(1);
  const int capture = ::open(folder_.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(capture, 1);
  ::close(capture);
  // The child inherits descriptor 1, which now points at the capture file.
  const std::optional<int> status = run(program, {});
  ::dup2(saved_output, 1);
  ::close(saved_output);
  EXPECT_EQ(0, status);
  EXPECT_EQ("hello\n", folder_.read("out"));
}

// The child presses Ctrl+Break on us twice; the break is passed on to it
// once, and the wait goes on until it ends by itself.
TEST_F(PosixProcessLauncherTest, BreakIsPassedOnOnceAndTheProgramWaitedFor) {
  // The script sends SIGINT to its parent and polls up to 250 times, 0.02 s apart, for the
  // forwarded SIGINT to raise count. It then sends a second SIGINT and records count; a value of 1
  // means only one was forwarded.
  const std::string script =
      "count=0\n"
      "trap 'count=$((count+1))' INT\n"
      "kill -INT $PPID\n"
      "n=0\n"
      "while [ $count -eq 0 ] && [ $n -lt 250 ]; do sleep 0.02; n=$((n+1)); done\n"
      "kill -INT $PPID\n"
      "sleep 0.3\n"
      "echo $count > count\n"
      "exit 7";
  const std::string program = write_script(folder_, "interrupted", script);
  // The script writes `count` relative to the current folder.
  ScopedCurrentDirectory in_folder(folder_.path());
  CaughtSigint break_signal;
  // The child traps SIGINT and exits 7 by itself, so run keeps waiting after passing the break on.
  EXPECT_EQ(7, launcher_.run(program, {}, break_signal));
  EXPECT_TRUE(break_signal.requested());
  EXPECT_EQ("1\n", folder_.read("count"));
}

// A stop that has been asked for reaches the program as the same signal:
// one that does not catch it ends by it.
TEST_F(PosixProcessLauncherTest, StopIsPassedOnAsTheSameSignal) {
  const std::string sleeper = write_script(folder_, "sleeper", "sleep 5");
  const struct {
    StopRequest request;
    int signal_number;
  } cases[] = {{StopRequest::kBreak, SIGINT},
               {StopRequest::kTerminate, SIGTERM},
               {StopRequest::kHangUp, SIGHUP}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.signal_number);
    // sleep 5 does not catch the signal, so the status is 128 plus the expected signal's number.
    EXPECT_EQ(128 + row.signal_number,
              launcher_.run(sleeper, {}, StopFromQuestion(1, row.request)));
  }
}

// What a started program works on holds passwords, so the files it creates
// are its owner's alone; and it gets the usual behaviour back for the
// signals that this program ignores.
TEST_F(PosixProcessLauncherTest, ProgramCreatesOwnerOnlyFilesAndHearsBrokenPipes) {
  const std::string program = write_script(
      folder_, "probe",
      "umask > '" + folder_.file("umask") + "'\n" +
          "sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status > '" + folder_.file("ignored") + "'");
  // A umask of 022 and an ignored SIGPIPE are set first, so a child umask of 0077 and a clear
  // SIGPIPE bit can only come from the launcher.
  const mode_t original_mask = ::umask(022);
  struct sigaction original_pipe;
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &original_pipe);
  const std::optional<int> status = run(program, {});
  ::sigaction(SIGPIPE, &original_pipe, nullptr);
  // umask returns the previous mask, which shows that run() restored 022.
  EXPECT_EQ(022u, ::umask(original_mask));
  EXPECT_EQ(0, status);
  EXPECT_EQ("0077\n", folder_.read("umask"));
  // SigIgn is a hexadecimal mask in which bit n-1 stands for signal n.
  const unsigned long long ignored = std::stoull(folder_.read("ignored"), nullptr, 16);
  EXPECT_EQ(0u, ignored & (1ull << (SIGPIPE - 1))) << "SIGPIPE still ignored";
  EXPECT_EQ(0u, ignored & (1ull << (SIGXFSZ - 1))) << "SIGXFSZ still ignored";
}

TEST_F(PosixProcessLauncherTest, ExecutableFilesAreRegularAndExecutable) {
  const std::string script = write_script(folder_, "script", "exit 0");
  folder_.write("plain", "data");
  EXPECT_TRUE(launcher_.is_executable_file(script));
  EXPECT_FALSE(launcher_.is_executable_file(folder_.file("plain")));
  EXPECT_FALSE(launcher_.is_executable_file(folder_.file("missing")));
  EXPECT_FALSE(launcher_.is_executable_file(folder_.path()));
}

TEST_F(PosixProcessLauncherTest, OnlyAbsolutePathFoldersAreSearched) {
  {
    // Empty entries, "." and "bin" are dropped because they are not absolute; "/opt/x/" keeps its
    // trailing slash.
    ScopedEnvironmentVariable path("PATH", "/usr/bin::.:bin:/opt/x/:");
    EXPECT_EQ((std::vector<std::string>{"/usr/bin", "/opt/x/"}), launcher_.path_folders());
  }
  ScopedEnvironmentVariable no_path("PATH", std::nullopt);
  EXPECT_TRUE(launcher_.path_folders().empty());
}

TEST_F(PosixProcessLauncherTest, ComspecIsReadFromTheEnvironment) {
  {
    ScopedEnvironmentVariable comspec("COMSPEC", "/opt/dos/command");
    EXPECT_EQ("/opt/dos/command", launcher_.comspec());
  }
  ScopedEnvironmentVariable no_comspec("COMSPEC", std::nullopt);
  EXPECT_EQ("", launcher_.comspec());
}

TEST_F(PosixProcessLauncherTest, ExecutableFolderHoldsTheRunningProgram) {
  const std::string folder = launcher_.executable_folder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ('/', folder.front());
  // The test binary itself must sit in the folder returned.
  EXPECT_TRUE(launcher_.is_executable_file(folder + "/teldup_tests"));
}

}  // namespace
}  // namespace teldup
