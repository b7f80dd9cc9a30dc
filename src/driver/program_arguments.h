#pragma once

// teldup ignores its arguments, with two exceptions that touch no file: a lone
// "--help" asks for a short usage and a lone "--version" for the version.

#include <optional>
#include <string>

namespace teldup {

// The text that the command line `arguments` (argv, program name first, `count`
// entries) asks for in place of a run: the usage for a lone "--help", "teldup"
// and the version for a lone "--version". Nothing for any other command line,
// which means a normal run.
std::optional<std::string> text_asked_for(int count, const char* const* arguments);

}  // namespace teldup
