#pragma once

#include <string>
#include <string_view>

namespace teldup {

// The line a program writes on standard error when it fails: "<program>: "
// and `text`, ended by LF. A control character (of a file name, say) is
// shown as "?", so the line stays one line.
std::string error_line(std::string_view program, std::string_view text);

}  // namespace teldup
