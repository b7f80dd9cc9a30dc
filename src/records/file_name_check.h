#pragma once

#include <string>

namespace teldup {

// Checks a path named in the configuration before the program opens that
// file itself (the USERS, listing and report files). Raises RunError 52
// (Bad file name or number) for an empty path, and 64 (Bad file name) for a
// path holding a control character, a double quote, one of + , : ; < = > [ ] |
// or a wildcard (* ?), or one too long for the platform. A drive designator
// at the start, where the platform has them, is allowed. Other paths pass;
// whether the file exists is left to the open.
void check_file_name(const std::string& path);

}  // namespace teldup
