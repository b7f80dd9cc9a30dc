/*
 * Starts the built program as a child process in a process group of its own, with its standard
 * output and standard error sent to two pipes, then lets a test watch, signal and reap it. The
 * parent reads both pipes without blocking into output_ and errors_, and ends_within() and wait()
 * drain them while they wait, so a child never stalls on a full pipe. The wait status is kept once
 * the child is reaped, and the finished ProgramResult once built, so later calls and the
 * destructor never wait twice.
 */
#include "testing/background_teldup.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace teldup {
namespace {

// Takes in what `descriptor` holds now; closes it and returns true once the
// other end is closed.
bool read_available(int& descriptor, std::string& text) {
  // A pipe already seen to close holds -1, so it counts as closed and is never read again.
  if (descriptor < 0) return true;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else if (got < 0 && errno == EAGAIN) {
      // The descriptors are non-blocking, so an empty pipe whose writer is still open ends the
      // pass here and stays open.
      return false;
    } else {
      ::close(descriptor);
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
  ChildSetup setup;
  setup.program = program;
  setup.directory = folder;
  setup.environment_changes = {"COMSPEC"};
  setup.output = output_pipe[1];
  setup.errors = error_pipe[1];
  setup.close_in_child = {output_pipe[0], error_pipe[0]};
  setup.own_process_group = true;
  setup.file_size_limit = settings.file_size_limit;
  child_ = start_child(setup);
  ::close(output_pipe[1]);
  ::close(error_pipe[1]);
  // The write ends were closed just above, after the child got its copies; while this process held
  // them, the reads would never see end of file.
  output_descriptor_ = output_pipe[0];
  error_descriptor_ = error_pipe[0];
  // Non-blocking so that read_available() stops at EAGAIN instead of waiting for more output.
  for (const int descriptor : {output_descriptor_, error_descriptor_}) {
    ::fcntl(descriptor, F_SETFL, O_NONBLOCK);
  }
}

BackgroundTeldup::~BackgroundTeldup() {
  // Reaps the child and closes the pipes unless wait() already ran; this blocks for as long as the
  // run keeps its pipes open.
  if (!result_) wait();
}

// A negative pid addresses the process group whose id is child_'s pid, the group the setup asked
// the child to get.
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

bool BackgroundTeldup::has_ended() {
  if (!wait_status_) {
    int wait_status = 0;
    // WNOHANG returns at once; the status is kept because a child once reaped cannot be waited for
    // again.
    if (::waitpid(child_, &wait_status, WNOHANG) == child_) wait_status_ = wait_status;
  }
  return wait_status_.has_value();
}

bool BackgroundTeldup::ends_within(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!has_ended()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      // The killed run is left unreaped here; wait() or the destructor collects it.
      signal_group(SIGKILL);
      return false;
    }
    // Drains the pipes on each 1 ms turn so that a child writing much output keeps running.
    read_output();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

ProgramResult BackgroundTeldup::wait() {
  if (result_) return *result_;
  // poll() blocks until a pipe has data or closes; a descriptor already closed is -1, which poll()
  // skips.
  while (!read_output()) {
    struct pollfd readable[] = {{output_descriptor_, POLLIN, 0}, {error_descriptor_, POLLIN, 0}};
    ::poll(readable, 2, -1);
  }
  int wait_status = wait_status_.value_or(0);
  // Skips waiting when has_ended() already reaped the child and kept its status; otherwise retries
  // a wait that a signal cut short.
  while (!wait_status_ && ::waitpid(child_, &wait_status, 0) < 0 && errno == EINTR) {
  }
  ProgramResult result;
  result.status = exit_status_of(wait_status);
  result.output = output_;
  result.errors = errors_;
  result_ = result;
  return result;
}

}  // namespace teldup
