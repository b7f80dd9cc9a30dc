// The test support's Windows part: folders, environment variables and
// programs started with CreateProcess, their output read through pipes.

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <thread>

#include "platform/win32_command_line.h"
#include "platform/win32_file_system.h"
#include "platform/win32_handle.h"
#include "testing/program_test_support.h"
#include "testing/test_platform.h"

namespace teldup {
namespace {

// A pipe whose writing end the started program inherits.
struct Pipe {
  // The read end stays with this process; the write end is handed to the started program.
  Handle read_end{INVALID_HANDLE_VALUE};
  Handle write_end{INVALID_HANDLE_VALUE};
  Pipe() {
    HANDLE read = INVALID_HANDLE_VALUE;
    HANDLE write = INVALID_HANDLE_VALUE;
    // Both ends are created inheritable, then the read end's inheritance is turned off, so only
    // the writing end reaches the started program.
    SECURITY_ATTRIBUTES inherited = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    // A failure throws before either Handle owns a handle, so nothing needs closing.
    if (!::CreatePipe(&read, &write, &inherited, 0)) throw std::runtime_error("CreatePipe failed");
    read_end.reset(read);
    write_end.reset(write);
    ::SetHandleInformation(read_end.get(), HANDLE_FLAG_INHERIT, 0);
  }
};

// Appends everything read until ReadFile fails or returns zero bytes, which happens once every
// writing end of the pipe is closed. The call therefore blocks until the program closes that
// output.
void read_to_end(HANDLE pipe, std::string& text) {
  char buffer[4096];
  DWORD got = 0;
  while (::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    text.append(buffer, got);
  }
}

// True when `variable` has the form "NAME=..." and its name matches `name` ignoring case in the
// invariant locale. For example, "Comspec=C:\x" matches "COMSPEC": its length 12 exceeds 7, index
// 7 is '=', and the first 7 characters compare equal. The length check keeps the '=' index in
// range.
bool same_name(const std::string& variable, const std::string& name) {
  return variable.size() > name.size() && variable[name.size()] == '=' &&
         ::CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, variable.c_str(),
                          static_cast<int>(name.size()), name.c_str(),
                          static_cast<int>(name.size())) == CSTR_EQUAL;
}

// This program's environment with `changes` applied, as the block
// CreateProcess takes.
std::string environment_with(const std::vector<std::string>& changes) {
  std::vector<std::string> variables;
  char* const block = ::GetEnvironmentStringsA();
  // The block is a run of NUL-terminated strings ended by an empty one, so each step skips the
  // string just copied and its NUL.
  for (const char* entry = block; *entry != '\0'; entry += variables.back().size() + 1) {
    variables.emplace_back(entry);
  }
  ::FreeEnvironmentStringsA(block);
  // Each change first removes every variable of that name, in any case, so a later change of the
  // same name wins. A change without a value only removes.
  for (const std::string& change : changes) {
    const EnvironmentChange parsed = environment_change(change);
    variables.erase(std::remove_if(variables.begin(), variables.end(),
                                   [&](const std::string& v) { return same_name(v, parsed.name); }),
                    variables.end());
    if (parsed.value) variables.push_back(change);
  }
  // Each variable is followed by a NUL and one more NUL ends the block, so {"A=1"} becomes
  // "A=1\0\0".
  std::string environment;
  for (const std::string& variable : variables) environment += variable + '\0';
  return environment + '\0';
}

}  // namespace

bool runs_on_posix() { return false; }

// Tries up to 100 random names under the temporary folder. create_directory returns false for a
// name already there, so an existing folder is never taken, and after 100 misses the function
// throws.
std::string make_fresh_folder() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path temporary = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path folder = temporary / ("teldup-test-" + std::to_string(random()));
    if (std::filesystem::create_directory(folder)) return folder.string();
  }
  throw std::runtime_error("no fresh folder in " + temporary.string());
}

void set_environment_variable(const std::string& name, const std::optional<std::string>& value) {
  // The C runtime's copy and the system's both change; an empty value
  // removes the variable.
  ::_putenv_s(name.c_str(), value ? value->c_str() : "");
  ::SetEnvironmentVariableA(name.c_str(), value ? value->c_str() : nullptr);
}

ProgramResult run_program(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& directory,
                          const std::vector<std::string>& environment_changes,
                          OutputReader output_reader) {
  Pipe output;
  Pipe errors;
  // With kGone the read end closes before the program starts, so its writes to standard output
  // find no reader, and the reading below is skipped.
  if (output_reader == OutputReader::kGone) output.read_end.reset();
  SECURITY_ATTRIBUTES inherited = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  // Standard input is the NUL device, opened inheritable, so the program reads end-of-file at
  // once.
  Handle no_input(::CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                OPEN_EXISTING, 0, nullptr));
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = no_input.get();
  startup.hStdOutput = output.write_end.get();
  startup.hStdError = errors.write_end.get();
  // CreateProcess takes the command line as writable memory, so it is passed as the data of a
  // local string.
  std::string line = command_line(program, arguments);
  std::string environment = environment_with(environment_changes);
  PROCESS_INFORMATION started = {};
  // Inheritance is on so the program receives the pipe ends and NUL. No Unicode flag is given, so
  // the block is read as ANSI.
  if (!::CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, environment.data(),
                        directory.c_str(), &startup, &started)) {
    throw std::runtime_error("cannot start " + program);
  }
  Handle process(started.hProcess);
  Handle thread(started.hThread);
  // The program holds the writing ends now; the pipes end when it does.
  output.write_end.reset();
  errors.write_end.reset();
  // The NUL handle closes too, since only the program needs it now.
  no_input.reset();

  ProgramResult result;
  // Standard error drains on a second thread while this one reads standard output, so a program
  // that fills one pipe while this side waits on the other cannot stall.
  std::thread error_reader([&] { read_to_end(errors.read_end.get(), result.errors); });
  if (output.read_end.is_open()) read_to_end(output.read_end.get(), result.output);
  // Both readers have returned only after the program closed both pipes. Waiting on the process
  // afterwards makes the exit code final.
  error_reader.join();
  ::WaitForSingleObject(process.get(), INFINITE);
  DWORD status = 0;
  ::GetExitCodeProcess(process.get(), &status);
  // An exit code above INT_MAX, such as an NTSTATUS value, becomes negative here.
  result.status = static_cast<int>(status);
  return result;
}

unsigned permission_bits(const std::string& path) { return Win32FileSystem().access_rights(path); }

// No changes, so COMSPEC stays as the system sets it.
std::vector<std::string> platform_interpreter_setting() { return {}; }

const char kScriptRowEnd[] = "\r";

// "@" stops cmd.exe echoing each command, and "exit /b 1" ends the batch file with status 1.
SortScript failing_sortf(const std::string& message) {
  return {"sortf.bat", "@echo " + message + "\r\n@exit /b 1\r\n"};
}

// The first argument is compared with "REPORT.$$$". On a match the script jumps to the label and
// runs the real sortf, quoted, with all its arguments (%*); otherwise it prints the refusal and
// exits with 1.
SortScript sortf_for_the_work_file_only(const std::string& real_sortf) {
  return {"sortf.bat",
          "@if \"%1\"==\"REPORT.$$$\" goto sort\r\n"
          "@echo SORTF: cannot sort %1\r\n"
          "@exit /b 1\r\n"
          ":sort\r\n"
          "@\"" +
              real_sortf + "\" %*\r\n"};
}

}  // namespace teldup
