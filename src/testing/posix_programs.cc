#include "testing/posix_programs.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace teldup {

bool runs_on_posix() { return true; }

std::string make_fresh_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "teldup-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

void set_environment_variable(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
}

std::string write_script(const TempDirectory& folder, const std::string& name,
                         const std::string& body) {
  folder.write(name, "#!/bin/sh\n" + body + "\n");
  if (::chmod(folder.file(name).c_str(), 0700) != 0) {
    throw std::runtime_error("cannot make " + folder.file(name) + " executable");
  }
  return folder.file(name);
}

namespace {

void apply_environment_changes(const std::vector<std::string>& changes) {
  for (const std::string& change : changes) {
    const auto [name, value] = environment_change(change);
    set_environment_variable(name, value);
  }
}

// In the child: everything the program needs before it replaces the test's
// image. Only system calls from here on.
[[noreturn]] void become_program(const ChildSetup& setup) {
  if (setup.own_process_group) {
    ::setpgid(0, 0);
    // As on a terminal: no signal is held back or ignored, whatever the
    // test runner inherited.
    sigset_t nothing;
    sigemptyset(&nothing);
    ::sigprocmask(SIG_SETMASK, &nothing, nullptr);
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ}) {
      ::signal(signal_number, SIG_DFL);
    }
  }
  for (const int descriptor : setup.close_in_child) ::close(descriptor);
  ::dup2(setup.output, 1);
  ::dup2(setup.errors, 2);
  const int no_input = ::open("/dev/null", O_RDONLY);
  if (no_input < 0) ::_exit(126);
  ::dup2(no_input, 0);
  apply_environment_changes(setup.environment_changes);
  if (setup.file_size_limit) {
    const struct rlimit limit = {*setup.file_size_limit, *setup.file_size_limit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
  }
  if (::chdir(setup.directory.c_str()) != 0) ::_exit(126);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(setup.program.c_str()));
  for (const std::string& argument : setup.arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  ::execv(setup.program.c_str(), argv.data());
  ::_exit(127);
}

// Runs the program with `child_output` as its standard output and its standard
// error on a pipe of its own, gathers what it writes there and, unless
// `parent_output` is -1, on the other end of its output channel, then waits
// for it to end.
ProgramResult run_with_output(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& directory,
                              const std::vector<std::string>& environment_changes, int child_output,
                              int parent_output) {
  int error_pipe[2];
  if (::pipe(error_pipe) != 0) throw std::runtime_error("pipe failed");
  ChildSetup setup;
  setup.program = program;
  setup.arguments = arguments;
  setup.directory = directory;
  setup.environment_changes = environment_changes;
  setup.output = child_output;
  setup.errors = error_pipe[1];
  setup.close_in_child = {error_pipe[0]};
  if (parent_output >= 0) setup.close_in_child.push_back(parent_output);
  const pid_t child = start_child(setup);
  ::close(child_output);
  ::close(error_pipe[1]);
  ProgramResult result;
  // A terminal's master side ends with an error rather than an end of file
  // once the program's side is closed; either ends the reading.
  read_until_closed(parent_output, error_pipe[0], result);
  if (parent_output >= 0) ::close(parent_output);
  ::close(error_pipe[0]);
  int wait_status = 0;
  while (::waitpid(child, &wait_status, 0) < 0 && errno == EINTR) {
  }
  result.status = exit_status_of(wait_status);
  return result;
}

}  // namespace

pid_t start_child(const ChildSetup& setup) {
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) become_program(setup);
  // Also here, so that no signal can reach the group before the child has
  // made it.
  if (setup.own_process_group) ::setpgid(child, child);
  return child;
}

int exit_status_of(int wait_status) {
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

void read_until_closed(int output_descriptor, int error_descriptor, ProgramResult& result) {
  struct pollfd pipes[] = {{output_descriptor, POLLIN, 0}, {error_descriptor, POLLIN, 0}};
  std::string* const texts[] = {&result.output, &result.errors};
  int open_pipes = (output_descriptor >= 0) + (error_descriptor >= 0);
  while (open_pipes > 0) {
    if (::poll(pipes, 2, -1) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = ::read(pipes[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        texts[i]->append(buffer, static_cast<size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        pipes[i].fd = -1;
        --open_pipes;
      }
    }
  }
}

ProgramResult run_program(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& directory,
                          const std::vector<std::string>& environment_changes,
                          OutputReader output_reader) {
  int output_pipe[2];
  if (::pipe(output_pipe) != 0) throw std::runtime_error("pipe failed");
  if (output_reader == OutputReader::kGone) {
    // Before the program starts, so that its very first write fails.
    ::close(output_pipe[0]);
    output_pipe[0] = -1;
  }
  return run_with_output(program, arguments, directory, environment_changes, output_pipe[1],
                         output_pipe[0]);
}

ProgramResult run_program_on_terminal(const std::string& program,
                                      const std::vector<std::string>& arguments,
                                      const std::string& directory,
                                      const std::vector<std::string>& environment_changes) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  if (terminal < 0) throw std::runtime_error("cannot open the pseudo-terminal");
  // Raw mode: the bytes arrive as written, with no LF turned into CR LF.
  struct termios settings;
  ::tcgetattr(terminal, &settings);
  ::cfmakeraw(&settings);
  ::tcsetattr(terminal, TCSANOW, &settings);
  return run_with_output(program, arguments, directory, environment_changes, terminal, master);
}

unsigned permission_bits(const std::string& path) {
  return static_cast<unsigned>(std::filesystem::status(path).permissions() &
                               std::filesystem::perms::mask);
}

std::vector<std::string> platform_interpreter_setting() { return {"COMSPEC"}; }

const char kScriptRowEnd[] = "";

SortScript failing_sortf(const std::string& message) {
  return {"sortf", "#!/bin/sh\necho '" + message + "'\nexit 1\n"};
}

SortScript sortf_for_the_work_file_only(const std::string& real_sortf) {
  return {"sortf",
          "#!/bin/sh\n"
          "if [ \"$1\" = 'REPORT.$$$' ]; then exec '" +
              real_sortf +
              "' \"$@\"; fi\n"
              "echo \"SORTF: cannot sort $1\"\n"
              "exit 1\n"};
}

}  // namespace teldup
