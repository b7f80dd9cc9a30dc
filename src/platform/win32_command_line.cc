/*
 * Builds Windows command lines, quoting each argument so that the usual splitting returns it
 * unchanged; the interpreter's text is appended unquoted.
 */
#include "platform/win32_command_line.h"

namespace teldup {

std::string quoted_argument(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (const char character : argument) {
    if (character == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are literal except right before a double quote.
    const size_t doubled = character == '"' ? 2 * backslashes + 1 : backslashes;
    quoted.append(doubled, '\\');
    quoted += character;
    backslashes = 0;
  }
  // Trailing backslashes stand before the closing quote, so they are doubled: one trailing
  // backslash becomes two, then the quote.
  quoted.append(2 * backslashes, '\\');
  return quoted + "\"";
}

std::string command_line(const std::string& program, const std::vector<std::string>& arguments) {
  std::string line = quoted_argument(program);
  for (const std::string& argument : arguments) line += " " + quoted_argument(argument);
  return line;
}

std::string interpreter_command_line(const std::string& interpreter, const std::string& text) {
  return quoted_argument(interpreter) + " /C " + text;
}

}  // namespace teldup
