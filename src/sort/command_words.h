#pragma once

#include <string>
#include <vector>

namespace teldup {

// The words of a command line: the runs of characters between blanks.
// Several blanks in a row separate no empty words.
std::vector<std::string> split_at_blanks(const std::string& text);

// `text` with the letters A–Z made lower case; other bytes are kept.
std::string lower_case(const std::string& text);

}  // namespace teldup
