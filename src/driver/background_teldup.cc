/*
 * Starts a program in its own process group with standard output and error on pipes, so a test can
 * poll, signal or wait for it. The forked child sets up signals, descriptors, limits and folder
 * before exec. The parent reads both pipes without blocking and caches the wait status once the
 * child is reaped; wait turns status and captured text into a ProgramResult reused by later calls
 * and the destructor.
 */
#include "driver/background_teldup.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace teldup {
namespace {

// In the child: everything a run needs before teldup replaces the test's
// image. Only system calls from here on.
[[noreturn]] void become_teldup(const std::string& program, const std::string& folder,
                                int output_descriptor, int error_descriptor,
                                const BackgroundRunSettings& settings) {
  ::setpgid(0, 0);
  // As on a terminal: no stop signal is held back or ignored, whatever the
  // test runner inherited.
  sigset_t nothing;
  sigemptyset(&nothing);
  ::sigprocmask(SIG_SETMASK, &nothing, nullptr);
  // Restores default actions for these signals, so they end the program as a run from a terminal
  // would.
  for (const int stop : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ}) ::signal(stop, SIG_DFL);
  const int no_input = ::open("/dev/null", O_RDONLY);
  // 126 marks a failed setup step and 127 a failed exec, as shells do.
  if (no_input < 0) ::_exit(126);
  ::dup2(output_descriptor, 1);
  ::dup2(error_descriptor, 2);
  ::dup2(no_input, 0);
  ::unsetenv("COMSPEC");
  if (settings.file_size_limit) {
    // Soft and hard limits are equal, so the program cannot raise it; writing past it raises
    // SIGXFSZ, left at its default above.
    const struct rlimit limit = {*settings.file_size_limit, *settings.file_size_limit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
  }
  if (::chdir(folder.c_str()) != 0) ::_exit(126);
  char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
  ::execv(program.c_str(), argv);
  ::_exit(127);
}

// Takes in what `descriptor` holds now; closes it and returns true once the
// other end is closed.
bool read_available(int& descriptor, std::string& text) {
  if (descriptor < 0) return true;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else if (got < 0 && errno == EAGAIN) {
      // The pipe is non-blocking, so EAGAIN means no more data for now, not the end.
      return false;
    } else {
      ::close(descriptor);
      // A zero read is end of file and any other error counts the same; -1 makes later calls
      // return true at once.
      descriptor = -1;
      return true;
    }
  }
}

}  // namespace

BackgroundTeldup::BackgroundTeldup(const std::string& program, const std::string& folder,
                                   const BackgroundRunSettings& settings) {
  int output_pipe[2];
  int error_pipe[2];
  if (::pipe(output_pipe) != 0 || ::pipe(error_pipe) != 0) throw std::runtime_error("pipe failed");
  child_ = ::fork();
  if (child_ < 0) throw std::runtime_error("fork failed");
  if (child_ == 0) {
    ::close(output_pipe[0]);
    ::close(error_pipe[0]);
    become_teldup(program, folder, output_pipe[1], error_pipe[1], settings);
  }
  ::close(output_pipe[1]);
  ::close(error_pipe[1]);
  output_descriptor_ = output_pipe[0];
  error_descriptor_ = error_pipe[0];
  // Non-blocking reads let read_available take only what is there and return, so polling never
  // hangs.
  for (const int descriptor : {output_descriptor_, error_descriptor_}) {
    ::fcntl(descriptor, F_SETFL, O_NONBLOCK);
  }
  // Also here, so that no signal can reach the group before the child has
  // made it.
  ::setpgid(child_, child_);
}

BackgroundTeldup::~BackgroundTeldup() {
  // Drains the pipes and reaps the child when no test called wait.
  if (!result_) wait();
}

// A negative pid sends the signal to the whole process group the child leads.
void BackgroundTeldup::signal_group(int signal_number) const { ::kill(-child_, signal_number); }

void BackgroundTeldup::signal_teldup(int signal_number) const { ::kill(child_, signal_number); }

bool BackgroundTeldup::read_output() {
  const bool output_closed = read_available(output_descriptor_, output_);
  const bool errors_closed = read_available(error_descriptor_, errors_);
  return output_closed && errors_closed;
}

const std::string& BackgroundTeldup::output_so_far() {
  read_output();
  return output_;
}

// A reaped child cannot be waited for again, so the first status seen is kept for wait.
bool BackgroundTeldup::has_ended() {
  if (!wait_status_) {
    int wait_status = 0;
    if (::waitpid(child_, &wait_status, WNOHANG) == child_) wait_status_ = wait_status;
  }
  return wait_status_.has_value();
}

// Reading while waiting keeps the child from stalling on a full pipe; on timeout the group is
// killed but not reaped, which wait does later.
bool BackgroundTeldup::ends_within(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!has_ended()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      signal_group(SIGKILL);
      return false;
    }
    read_output();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

ProgramResult BackgroundTeldup::wait() {
  if (result_) return *result_;
  while (!read_output()) {
    // poll ignores a descriptor already set to -1, so once one pipe closes it waits on the other
    // alone.
    struct pollfd readable[] = {{output_descriptor_, POLLIN, 0}, {error_descriptor_, POLLIN, 0}};
    ::poll(readable, 2, -1);
  }
  int wait_status = wait_status_.value_or(0);
  while (!wait_status_ && ::waitpid(child_, &wait_status, 0) < 0 && errno == EINTR) {
  }
  ProgramResult result;
  // A child ended by a signal reports 128 plus its number, e.g. SIGKILL (9) gives 137.
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  result.output = output_;
  result.errors = errors_;
  result_ = result;
  return result;
}

}  // namespace teldup
