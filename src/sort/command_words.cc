/*
 * Splits command lines into words at blanks and lowers ASCII letters, the two text steps used on
 * command words.
 */
#include "sort/command_words.h"

namespace teldup {

std::vector<std::string> split_at_blanks(const std::string& text) {
  std::vector<std::string> words;
  size_t start = text.find_first_not_of(' ');
  while (start != std::string::npos) {
    // For the last word, end is npos, so substr takes the rest of the text. find_first_not_of from
    // npos then returns npos, which ends the loop.
    const size_t end = text.find(' ', start);
    words.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(' ', end);
  }
  return words;
}

std::string lower_case(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace teldup
