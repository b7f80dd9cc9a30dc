#pragma once

#include <string>
#include <vector>

namespace teldup {

// The environment a started program gets, as the block CreateProcess takes
// (CREATE_UNICODE_ENVIRONMENT): the `variables` of this program ("NAME=value"
// each), with `program_folder` (when known) put first on PATH, so that the sortf.exe and
// qsort.exe installed beside teldup.exe are the ones found, and
// NoDefaultCurrentDirectoryInExePath=1, so that the command interpreter does
// not look for programs in the current directory, where the board's files
// are. Names are compared without regard to case, as Windows compares them;
// the block is sorted by name, each entry ends with a NUL, and one more NUL
// ends the block.
std::wstring child_environment_block(const std::vector<std::wstring>& variables,
                                     const std::wstring& program_folder);

}  // namespace teldup
