#pragma once

// What the test support asks of the platform it runs on; the build picks
// the implementation (posix_programs.cc or win32_programs.cc).

#include <optional>
#include <string>
#include <vector>

namespace teldup {

// True where the tests run on POSIX, with its shell and its tools.
bool runs_on_posix();

// Makes a new folder, readable by its owner only where the platform keeps
// permissions, under the system's temporary folder, and returns its path.
std::string make_fresh_folder();

// The permission bits of `path` (such as 0600); on Windows 0600 for a file
// only its owner may use, 0644 for one with the access its folder gives.
unsigned permission_bits(const std::string& path);

// Sets the environment variable `name` to `value`, or unsets it.
void set_environment_variable(const std::string& name, const std::optional<std::string>& value);

// The environment changes ("NAME=value", or "NAME" to unset) under which
// teldup runs its commands through the platform's own command interpreter:
// on POSIX COMSPEC unset, so that the built-in interpreter runs them; on
// Windows COMSPEC as the system sets it, naming cmd.exe.
std::vector<std::string> platform_interpreter_setting();

// A sort program of a test's own, written in the platform's command language
// (a shell script on POSIX, a batch file for cmd.exe on Windows), and the
// end of the lines it prints as they reach teldup's console (cmd.exe ends
// them with CR LF, so a row of the transcript holds the CR).
struct SortScript {
  std::string file_name;  // "sortf", or "sortf.bat"
  std::string text;
};
extern const char kScriptRowEnd[];  // "" on POSIX, "\r" on Windows

// A sortf that prints `message` and fails.
SortScript failing_sortf(const std::string& message);

// A sortf that sorts "REPORT.$$$" with the real sortf at `real_sortf`, and
// refuses any other input with "SORTF: cannot sort " and the input's name.
SortScript sortf_for_the_work_file_only(const std::string& real_sortf);

}  // namespace teldup
