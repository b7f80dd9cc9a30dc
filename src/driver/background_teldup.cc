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

namespace teldup {
namespace {

// In the child: everything a run needs before teldup replaces the test's
// image. Only system calls from here on.
[[noreturn]] void become_teldup(const std::string& program, const std::string& folder,
                                int output_descriptor, const BackgroundRunSettings& settings) {
  ::setpgid(0, 0);
  // As on a terminal: no stop signal is held back or ignored, whatever the
  // test runner inherited.
  sigset_t nothing;
  sigemptyset(&nothing);
  ::sigprocmask(SIG_SETMASK, &nothing, nullptr);
  for (const int stop : {SIGINT, SIGTERM, SIGHUP}) ::signal(stop, SIG_DFL);
  const int no_input = ::open("/dev/null", O_RDONLY);
  if (no_input < 0) ::_exit(126);
  ::dup2(output_descriptor, 1);
  ::dup2(no_input, 0);
  ::unsetenv("COMSPEC");
  if (settings.file_size_limit) {
    ::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit = {*settings.file_size_limit, *settings.file_size_limit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
  }
  if (::chdir(folder.c_str()) != 0) ::_exit(126);
  char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
  ::execv(program.c_str(), argv);
  ::_exit(127);
}

}  // namespace

BackgroundTeldup::BackgroundTeldup(const std::string& program, const std::string& folder,
                                   const BackgroundRunSettings& settings) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) throw std::runtime_error("pipe failed");
  child_ = ::fork();
  if (child_ < 0) throw std::runtime_error("fork failed");
  if (child_ == 0) {
    ::close(pipe_ends[0]);
    become_teldup(program, folder, pipe_ends[1], settings);
  }
  ::close(pipe_ends[1]);
  output_descriptor_ = pipe_ends[0];
  ::fcntl(output_descriptor_, F_SETFL, O_NONBLOCK);
  // Also here, so that no signal can reach the group before the child has
  // made it.
  ::setpgid(child_, child_);
}

BackgroundTeldup::~BackgroundTeldup() {
  if (!result_) wait();
}

void BackgroundTeldup::signal_group(int signal_number) const { ::kill(-child_, signal_number); }

void BackgroundTeldup::signal_teldup(int signal_number) const { ::kill(child_, signal_number); }

bool BackgroundTeldup::read_output() {
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(output_descriptor_, buffer, sizeof buffer);
    if (got > 0) {
      output_.append(buffer, static_cast<size_t>(got));
    } else if (got == 0) {
      return true;
    } else if (errno != EINTR) {
      return errno != EAGAIN;
    }
  }
}

const std::string& BackgroundTeldup::output_so_far() {
  read_output();
  return output_;
}

bool BackgroundTeldup::has_ended() {
  if (!wait_status_) {
    int wait_status = 0;
    if (::waitpid(child_, &wait_status, WNOHANG) == child_) wait_status_ = wait_status;
  }
  return wait_status_.has_value();
}

ProgramResult BackgroundTeldup::wait() {
  if (result_) return *result_;
  while (!read_output()) {
    struct pollfd readable = {output_descriptor_, POLLIN, 0};
    ::poll(&readable, 1, -1);
  }
  ::close(output_descriptor_);
  int wait_status = wait_status_.value_or(0);
  while (!wait_status_ && ::waitpid(child_, &wait_status, 0) < 0 && errno == EINTR) {
  }
  ProgramResult result;
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  result.output = output_;
  result_ = result;
  return result;
}

}  // namespace teldup
