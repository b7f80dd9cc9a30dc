#include "platform/posix_process_launcher.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/path_rules.h"

extern char** environ;

namespace teldup {
namespace {

constexpr int kStatusNotObserved = 255;

void note_child_ended(int) {}

// The signals that stop a run, and the one that tells a child has ended.
constexpr int kWaitSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGCHLD};

// For the length of a wait: the stop signals and SIGCHLD are held back except
// inside sigsuspend(), so neither a stop nor the child's end can slip in
// between looking and going to sleep. SIGCHLD gets a handler of its own so that it
// wakes the sleep at all. Everything is put back afterwards.
class WaitSignals {
 public:
  WaitSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal_number : kWaitSignals) sigaddset(&held, signal_number);
    sigprocmask(SIG_BLOCK, &held, &original_mask_);
    struct sigaction action = {};
    action.sa_handler = note_child_ended;
    sigemptyset(&action.sa_mask);
    sigaction(SIGCHLD, &action, &original_child_action_);
  }
  ~WaitSignals() {
    sigaction(SIGCHLD, &original_child_action_, nullptr);
    sigprocmask(SIG_SETMASK, &original_mask_, nullptr);
  }
  WaitSignals(const WaitSignals&) = delete;
  WaitSignals& operator=(const WaitSignals&) = delete;

  // The mask a started program gets: the one in force before the wait.
  const sigset_t& original_mask() const { return original_mask_; }

  // Sleeps until a signal (a stop, or a child's end) has been handled.
  void sleep() const {
    sigset_t awake = original_mask_;
    for (const int signal_number : kWaitSignals) sigdelset(&awake, signal_number);
    sigsuspend(&awake);
  }

 private:
  sigset_t original_mask_;
  struct sigaction original_child_action_;
};

// For the length of a program's start: the files it creates are readable
// and writable by their owner only, since what it works on holds passwords.
class OwnerOnlyFiles {
 public:
  OwnerOnlyFiles() : original_(::umask(077)) {}
  ~OwnerOnlyFiles() { ::umask(original_); }
  OwnerOnlyFiles(const OwnerOnlyFiles&) = delete;
  OwnerOnlyFiles& operator=(const OwnerOnlyFiles&) = delete;

 private:
  mode_t original_;
};

std::optional<pid_t> spawn(const std::string& program, const std::vector<std::string>& arguments,
                           const sigset_t& child_mask) {
  const OwnerOnlyFiles owner_only;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigmask(&attributes, &child_mask);
  // This program ignores these so that a failed write is an error it can
  // report; the started program gets the usual behaviour back.
  sigset_t usual;
  sigemptyset(&usual);
  sigaddset(&usual, SIGPIPE);
  sigaddset(&usual, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &usual);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t child = 0;
  const int failure =
      posix_spawn(&child, program.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (failure != 0) return std::nullopt;
  return child;
}

int status_of(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return kStatusNotObserved;
}

// The signal that passes `request` on to a child program.
int signal_for(StopRequest request) {
  switch (request) {
    case StopRequest::kTerminate:
      return SIGTERM;
    case StopRequest::kHangUp:
      return SIGHUP;
    default:
      return SIGINT;
  }
}

int wait_for(pid_t child, const BreakSignal& break_signal, const WaitSignals& signals) {
  bool break_passed_on = false;
  for (;;) {
    int wait_status = 0;
    const pid_t ended = ::waitpid(child, &wait_status, WNOHANG);
    if (ended == child) return status_of(wait_status);
    if (ended < 0 && errno != EINTR) return kStatusNotObserved;
    if (break_signal.requested() && !break_passed_on) {
      ::kill(child, signal_for(break_signal.stop_request()));
      break_passed_on = true;
    }
    signals.sleep();
  }
}

}  // namespace

bool PosixProcessLauncher::is_executable_file(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

std::string PosixProcessLauncher::executable_folder() {
  // Linux names the running executable here; elsewhere the folder is unknown.
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<size_t>(length) >= path.size()) return "";
  path.resize(static_cast<size_t>(length));
  return path_rules::folder_of(path);
}

std::vector<std::string> PosixProcessLauncher::path_folders() {
  std::vector<std::string> folders;
  const char* value = std::getenv("PATH");
  if (value == nullptr) return folders;
  const std::string path(value);
  size_t start = 0;
  for (;;) {
    const size_t colon = path.find(':', start);
    const std::string entry = path.substr(start, colon - start);
    if (!entry.empty() && entry.front() == '/') folders.push_back(entry);
    if (colon == std::string::npos) return folders;
    start = colon + 1;
  }
}

std::string PosixProcessLauncher::comspec() {
  const char* value = std::getenv("COMSPEC");
  return value == nullptr ? "" : value;
}

std::optional<int> PosixProcessLauncher::run(const std::string& program,
                                             const std::vector<std::string>& arguments,
                                             const BreakSignal& break_signal) {
  const WaitSignals signals;
  const std::optional<pid_t> child = spawn(program, arguments, signals.original_mask());
  if (!child) return std::nullopt;
  return wait_for(*child, break_signal, signals);
}

}  // namespace teldup
