#pragma once

// Test support for POSIX only: programs started with fork and exec, in
// process groups of their own, on pseudo-terminals, and shell scripts.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testing/program_test_support.h"
#include "testing/test_platform.h"

namespace teldup {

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

// As run_program, with standard output on a pseudo-terminal of its own in raw
// mode (no LF turned into CR LF), so that the program writes as it does to a
// terminal; `output` holds every byte it wrote there.
ProgramResult run_program_on_terminal(const std::string& program,
                                      const std::vector<std::string>& arguments,
                                      const std::string& directory,
                                      const std::vector<std::string>& environment_changes = {});

// Writes a shell script `name` with `body` into `folder`, executable by its
// owner, and returns its path.
std::string write_script(const TempDirectory& folder, const std::string& name,
                         const std::string& body);

}  // namespace teldup
