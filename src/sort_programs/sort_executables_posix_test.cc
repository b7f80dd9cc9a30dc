#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "sort_programs/sort_executables_fixture.h"
#include "testing/end_to_end_fixture.h"
#include "testing/posix_programs.h"
#include "testing/program_test_support.h"

namespace teldup {
namespace {

using Clock = std::chrono::steady_clock;

// A sortf started in the background in `folder`, its standard error going
// to a file of a folder of its own.
class BackgroundSort {
 public:
  BackgroundSort(const TempDirectory& folder, const std::vector<std::string>& arguments,
                 const std::string& memory_budget = "") {
    ChildSetup setup;
    setup.program = built_program("sortf");
    setup.arguments = arguments;
    setup.directory = folder.path();
    setup.environment_changes = {memory_budget.empty() ? "TELDUP_SORT_MEMORY"
                                                       : "TELDUP_SORT_MEMORY=" + memory_budget};
    setup.output = STDOUT_FILENO;  // the test's own
    setup.errors =
        ::open(errors_folder_.file("errors").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    started_ = Clock::now();
    pid_ = start_child(setup);
    ::close(setup.errors);
  }
  ~BackgroundSort() {
    if (pid_ > 0) wait();
  }

  void send(int signal_number) const { ::kill(pid_, signal_number); }
  pid_t pid() const { return pid_; }

  // The exit status, or 128 + the signal that ended the program.
  int wait() {
    int wait_status = 0;
    while (::waitpid(pid_, &wait_status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    ended_ = Clock::now();
    return exit_status_of(wait_status);
  }

  double seconds_since_start(Clock::time_point moment) const {
    return std::chrono::duration<double>(moment - started_).count();
  }
  Clock::time_point ended() const { return ended_; }
  std::string errors() const { return errors_folder_.read("errors"); }

 private:
  TempDirectory errors_folder_;
  pid_t pid_ = -1;
  Clock::time_point started_;
  Clock::time_point ended_;
};

// Only a regular file is read: anything else fails at once, without
// waiting for data that may never come or never end.
TEST(SortExecutables, AnInputThatIsNotARegularFileFailsAtOnce) {
  TempDirectory folder;
  folder.write("OUT", "earlier\r\n");
  std::filesystem::create_directory(folder.file("FOLDER"));
  ASSERT_EQ(0, ::mkfifo(folder.file("FIFO").c_str(), 0600));
  for (const std::string input : {"/dev/zero", "/dev/null", "FOLDER", "FIFO"}) {
    SCOPED_TRACE(input);
    BackgroundSort sort(folder, {input, "OUT"});
    EXPECT_EQ(1, sort.wait());
    EXPECT_LT(sort.seconds_since_start(sort.ended()), 1.0);
    expect_one_line(sort.errors());
    EXPECT_EQ("earlier\r\n", folder.read("OUT"));
    EXPECT_EQ((std::vector<std::string>{"FIFO", "FOLDER", "OUT"}), file_names_in(folder));
  }
}

struct PermissionCase {
  const char* umask;
  mode_t input_bits;
  mode_t output_bits;
};

// The output gets the input's permission bits less those the umask takes
// away, as a new copy of the input would: a listing of mode 0644 sorted by
// a program whose umask is 077 (as teldup sets it) gives a work file that
// only its owner can read.
TEST(SortExecutables, TheOutputGetsTheInputsBitsLessTheUmask) {
  const PermissionCase cases[] = {
      {"077", 0644, 0600},
      {"022", 0644, 0644},
      {"027", 0664, 0640},
      {"022", 0600, 0600},
  };
  for (const PermissionCase& bits : cases) {
    SCOPED_TRACE(std::string("umask ") + bits.umask);
    TempDirectory folder;
    folder.write("LISTING", "b\r\na\r\n");
    ::chmod(folder.file("LISTING").c_str(), bits.input_bits);
    const ProgramResult sort =
        run_program("/bin/sh",
                    {"-c", std::string("umask ") + bits.umask + " && exec \"$0\" LISTING SORTED",
                     built_program("sortf")},
                    folder.path());
    EXPECT_EQ(0, sort.status);
    EXPECT_EQ("a\r\nb\r\n", folder.read("SORTED"));
    struct stat info;
    ASSERT_EQ(0, ::stat(folder.file("SORTED").c_str(), &info));
    EXPECT_EQ(bits.output_bits, info.st_mode & 07777);
  }
}

constexpr int kStopTestLines = 1200000;  // 60 MB
// With a budget of 4 MiB, a chunk holds the 50-byte lines that fit 2 MiB;
// the merge writes the temporary file that follows the last run.
constexpr int kLinesPerRun = (2 << 20) / 50;
constexpr int kRuns = (kStopTestLines + kLinesPerRun - 1) / kLinesPerRun;

struct StopCase {
  const char* name;
  int signal_number;
  const char* memory_budget;  // "" for a sort in memory
  // The moment: when this temporary file appears, or at the start.
  std::string temporary_file;
};

// Waits until `name` exists in `folder` or the sort has ended.
void wait_for_file(const TempDirectory& folder, const std::string& name, pid_t sort) {
  for (;;) {
    if (folder.exists(name)) return;
    siginfo_t ended = {};
    if (::waitid(P_PID, static_cast<id_t>(sort), &ended, WEXITED | WNOHANG | WNOWAIT) != 0 ||
        ended.si_pid != 0) {
      ADD_FAILURE() << "the sort ended before " << name << " appeared";
      return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// SIGINT, SIGTERM and SIGHUP stop a sort at any moment within a second:
// its temporary files (the output being written, the runs on disk) are
// removed, the output is left as it was, one line goes to standard error,
// and the exit status is 128 plus the signal.
TEST(SortExecutables, EachStopSignalEndsASortWithinASecondAndRemovesItsFiles) {
  TempDirectory folder;
  folder.write("IN", many_lines(kStopTestLines));
  folder.write("OUT", "earlier\r\n");
  const StopCase cases[] = {
      {"SIGINT at the start", SIGINT, "", ""},
      {"SIGTERM while writing the output", SIGTERM, "", "OUT.sorting1"},
      {"SIGHUP while writing the first run", SIGHUP, "4", "OUT.sorting1"},
      {"SIGINT while writing the fifth run", SIGINT, "4", "OUT.sorting5"},
      {"SIGTERM while merging the runs", SIGTERM, "4", "OUT.sorting" + std::to_string(kRuns + 1)},
  };
  for (const StopCase& stop : cases) {
    SCOPED_TRACE(stop.name);
    BackgroundSort sort(folder, {"IN", "OUT", "/+1,40", "/+42,7"}, stop.memory_budget);
    if (!stop.temporary_file.empty()) wait_for_file(folder, stop.temporary_file, sort.pid());
    const Clock::time_point sent = Clock::now();
    sort.send(stop.signal_number);
    EXPECT_EQ(128 + stop.signal_number, sort.wait());
    EXPECT_LT(std::chrono::duration<double>(sort.ended() - sent).count(), 1.0);
    EXPECT_EQ("earlier\r\n", folder.read("OUT").substr(0, 100));
    EXPECT_EQ((std::vector<std::string>{"IN", "OUT"}), file_names_in(folder));
  }
}

}  // namespace
}  // namespace teldup
