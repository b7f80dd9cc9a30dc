#include "platform/win32_process_launcher.h"

#include <windows.h>

#include "errors/exit_status.h"
#include "platform/path_rules.h"
#include "platform/win32_child_environment.h"
#include "platform/win32_command_line.h"
#include "platform/win32_sized_text.h"

namespace teldup {
namespace {

constexpr int kStatusNotObserved = 255;
constexpr DWORD kWaitSliceMilliseconds = 100;

// The value of the environment variable `name`; "" when it is not set.
std::string environment_variable(const char* name) {
  const auto fill = [name](char* buffer, DWORD size) {
    return ::GetEnvironmentVariableA(name, buffer, size);
  };
  return sized_text(256, fill).value_or("");
}

// The running executable's full path; "" when the system does not tell.
template <typename Char, typename Function>
std::basic_string<Char> module_path(Function get_module_file_name) {
  std::basic_string<Char> path(MAX_PATH, Char());
  for (;;) {
    const DWORD length =
        get_module_file_name(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// The folder of the running executable, in the system's own (wide) form,
// for the PATH of a started program.
std::wstring wide_executable_folder() {
  const std::wstring path = module_path<wchar_t>(::GetModuleFileNameW);
  const size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return std::wstring();
  // A root folder keeps its separator: "C:" alone would be a current folder.
  const bool is_root = separator == 2 && path[1] == L':';
  return path.substr(0, is_root ? separator + 1 : separator);
}

std::vector<std::wstring> current_environment() {
  std::vector<std::wstring> variables;
  wchar_t* const block = ::GetEnvironmentStringsW();
  if (block == nullptr) return variables;
  for (const wchar_t* entry = block; *entry != L'\0'; entry += variables.back().size() + 1) {
    variables.emplace_back(entry);
  }
  ::FreeEnvironmentStringsW(block);
  return variables;
}

bool is_absolute_folder(const std::string& folder) {
  const size_t drive = path_rules::drive_designator_length(folder);
  if (drive > 0) return folder.size() > drive && path_rules::is_separator(folder[drive]);
  // A network folder: \\server\share\...
  return folder.size() > 2 && path_rules::is_separator(folder[0]) &&
         path_rules::is_separator(folder[1]);
}

// True when this program has a console, which the programs it starts share.
bool has_console() {
  DWORD process;
  return ::GetConsoleProcessList(&process, 1) > 0;
}

// A started program, with a job that holds it and every program it starts
// in turn, so that all of them can be ended together.
class StartedProgram {
 public:
  explicit StartedProgram(const PROCESS_INFORMATION& started) : process_(started.hProcess) {
    job_ = ::CreateJobObjectA(nullptr, nullptr);
    // Where jobs cannot nest (before Windows 8) only the program itself can
    // be ended.
    if (job_ != nullptr && !::AssignProcessToJobObject(job_, process_)) {
      ::CloseHandle(job_);
      job_ = nullptr;
    }
    ::ResumeThread(started.hThread);
    ::CloseHandle(started.hThread);
  }
  ~StartedProgram() {
    if (job_ != nullptr) ::CloseHandle(job_);
    ::CloseHandle(process_);
  }
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  // True once the program has ended, after waiting up to `milliseconds`.
  bool has_ended(DWORD milliseconds) const {
    return ::WaitForSingleObject(process_, milliseconds) != WAIT_TIMEOUT;
  }

  void end(int status) const {
    if (job_ != nullptr) {
      ::TerminateJobObject(job_, static_cast<UINT>(status));
    } else {
      ::TerminateProcess(process_, static_cast<UINT>(status));
    }
  }

  int exit_status() const {
    DWORD status = 0;
    if (!::GetExitCodeProcess(process_, &status)) return kStatusNotObserved;
    return static_cast<int>(status);
  }

 private:
  HANDLE process_;
  HANDLE job_ = nullptr;
};

int wait_for(const StartedProgram& program, const BreakSignal& break_signal) {
  bool stop_passed_on = false;
  while (!program.has_ended(kWaitSliceMilliseconds)) {
    if (break_signal.requested() && !stop_passed_on) {
      stop_passed_on = true;
      if (!has_console()) program.end(exit_status_for(break_signal.stop_request()));
    }
  }
  return program.exit_status();
}

// The standard handles, made inheritable so that the program started gets
// them.
void share_standard_handles(STARTUPINFOA& startup) {
  startup.dwFlags |= STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  for (const HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
      ::SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    }
  }
}

std::optional<int> start_and_wait(const std::string& program, std::string line,
                                  const BreakSignal& break_signal) {
  std::wstring environment =
      child_environment_block(current_environment(), wide_executable_folder());
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  share_standard_handles(startup);
  PROCESS_INFORMATION started = {};
  // Suspended until it is in its job, so that nothing it starts escapes it.
  if (!::CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                        CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr,
                        &startup, &started)) {
    return std::nullopt;
  }
  const StartedProgram running(started);
  return wait_for(running, break_signal);
}

}  // namespace

bool Win32ProcessLauncher::is_executable_file(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string Win32ProcessLauncher::executable_folder() {
  return path_rules::folder_of(module_path<char>(::GetModuleFileNameA));
}

std::vector<std::string> Win32ProcessLauncher::path_folders() {
  std::vector<std::string> folders;
  const std::string path = environment_variable("PATH");
  std::string entry;
  bool quoted = false;
  for (size_t position = 0; position <= path.size(); ++position) {
    const char character = position < path.size() ? path[position] : ';';
    if (character == '"') {
      quoted = !quoted;
    } else if (character == ';' && !quoted) {
      if (is_absolute_folder(entry)) folders.push_back(entry);
      entry.clear();
    } else {
      entry += character;
    }
  }
  return folders;
}

std::string Win32ProcessLauncher::comspec() { return environment_variable("COMSPEC"); }

std::optional<int> Win32ProcessLauncher::run(const std::string& program,
                                             const std::vector<std::string>& arguments,
                                             const BreakSignal& break_signal) {
  return start_and_wait(program, command_line(program, arguments), break_signal);
}

std::optional<int> Win32ProcessLauncher::run_command_interpreter(const std::string& interpreter,
                                                                 const std::string& text,
                                                                 const BreakSignal& break_signal) {
  return start_and_wait(interpreter, interpreter_command_line(interpreter, text), break_signal);
}

}  // namespace teldup
