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

// Sets the environment variable `name` to `value`, or unsets it.
void set_environment_variable(const std::string& name, const std::optional<std::string>& value);

// The environment changes ("NAME=value", or "NAME" to unset) under which
// teldup runs its commands through the platform's own command interpreter:
// on POSIX COMSPEC unset, so that the built-in interpreter runs them; on
// Windows COMSPEC as the system sets it, naming cmd.exe.
std::vector<std::string> platform_interpreter_setting();

}  // namespace teldup
