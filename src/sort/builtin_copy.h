#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "platform/break_signal.h"
#include "platform/file_system.h"

namespace teldup {

// The command interpreter's COPY, in the one form the program uses:
// "COPY A + B", given here as the words after COPY. Appends the bytes of
// file B to the end of file A, unchanged: no end-of-file mark is added or
// removed. A must exist already: appending to a missing file would pass
// B's lines off as the whole of A.
// B must be a regular file, and A a regular file under its own name (a
// symbolic link is not followed). Returns true on success. Otherwise prints
// a one-line reason on the console and returns false: when the words are not
// "A + B", when A or B is missing or not such a file, when B cannot be read,
// or when A cannot be written. Looks for a stop after every 64 KiB copied,
// and raises BreakRequested when one has been asked for.
bool run_builtin_copy(const std::vector<std::string>& words, FileSystem& files, Console& console,
                      const BreakSignal& break_signal);

}  // namespace teldup
