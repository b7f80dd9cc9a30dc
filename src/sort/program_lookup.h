#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/process_launcher.h"

namespace teldup {

// The folders searched for a program, in order: the folders of the programs
// installed with teldup (its own folder, and on POSIX ../libexec/teldup
// beside it), then the folders of PATH. The current directory is never among
// them.
std::vector<std::string> program_folders(ProcessLauncher& launcher);

// The path of the program that the command word `word` names: in each
// folder in turn, the program file of the word in lower case and then as
// written. A word holding a folder separator or a drive designator names a
// path rather than a program, and is not looked up. Returns nothing when no
// folder holds such an executable file.
std::optional<std::string> find_program(const std::string& word, ProcessLauncher& launcher);

}  // namespace teldup
