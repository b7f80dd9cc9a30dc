#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace teldup {

// A fresh directory under the system's temporary folder, removed with
// everything in it when the object goes away. For tests of the real programs.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const;
  // The file's bytes; "" when it is missing.
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
};

// What a program run printed on standard output and standard error, and how
// it ended.
struct ProgramResult {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string output;
  std::string errors;
};

// How a test starts a program of its own.
struct ChildSetup {
  std::string program;
  std::vector<std::string> arguments;
  std::string directory;
  // "NAME=value", or "NAME" to unset.
  std::vector<std::string> environment_changes;
  // The program's standard output and standard error; its input is empty.
  int output = -1;
  int errors = -1;
  // The test's ends of the program's channels, which the program must not hold.
  std::vector<int> close_in_child;
  // In a process group of its own, with every signal as on a terminal.
  bool own_process_group = false;
  // The largest file the program may write (RLIMIT_FSIZE), in bytes.
  std::optional<uint64_t> file_size_limit;
};

// Starts the program as `setup` says and returns its process id.
pid_t start_child(const ChildSetup& setup);

// The exit status in a wait status, or 128 + the signal that ended the
// program.
int exit_status_of(int wait_status);

// Reads both pipes until both are closed by the program at their other end.
void read_until_closed(int output_descriptor, int error_descriptor, ProgramResult& result);

// How a program's standard output is taken.
enum class OutputReader {
  kCaptured,  // read to its end into ProgramResult::output
  kGone,      // a pipe whose reading end is closed, as after `program | head -c 0`
};

// Runs `program` with `arguments` in `directory`, standard input empty,
// standard output (see OutputReader) and standard error captured, neither a
// terminal, and `environment_changes` ("NAME=value", or "NAME" to unset)
// applied.
ProgramResult run_program(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& directory,
                          const std::vector<std::string>& environment_changes = {},
                          OutputReader output_reader = OutputReader::kCaptured);

// As run_program, with standard output on a pseudo-terminal of its own in raw
// mode (no LF turned into CR LF), so that the program writes as it does to a
// terminal; `output` holds every byte it wrote there.
ProgramResult run_program_on_terminal(const std::string& program,
                                      const std::vector<std::string>& arguments,
                                      const std::string& directory,
                                      const std::vector<std::string>& environment_changes = {});

// The path of a program built with the tests (teldup, sortf, qsort, ...):
// the build directory comes from the environment variable TELDUP_BIN_DIR.
std::string built_program(const std::string& name);

}  // namespace teldup
