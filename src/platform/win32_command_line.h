#pragma once

#include <string>
#include <vector>

namespace teldup {

// Windows hands a program one command line, which the program splits into
// its arguments itself. These build command lines that the usual splitting
// (that of the C runtime and of CommandLineToArgvW) takes apart into exactly
// the arguments meant.

// `argument` as it must stand in a command line: unchanged when it holds no
// blank, tab or double quote and is not empty; otherwise in double quotes,
// with a double quote inside written as \" and the backslashes before a
// double quote (or before the closing one) doubled.
std::string quoted_argument(const std::string& argument);

// The command line that starts `program` with `arguments`.
std::string command_line(const std::string& program, const std::vector<std::string>& arguments);

// The command line that has the command interpreter `interpreter` run
// `text`: "<interpreter> /C <text>". The text stands as it is, unquoted: the
// interpreter reads the rest of its command line as the command.
std::string interpreter_command_line(const std::string& interpreter, const std::string& text);

}  // namespace teldup
