// teldup_test_probe: a program for the Windows tests of the process launcher
// to start. It writes what it was given to a file, or ends as asked:
//   teldup_test_probe arguments FILE WORDS...  each word on a line of FILE
//   teldup_test_probe environment FILE NAMES...  "NAME=value" lines (an unset
//                                               variable gives "NAME" alone)
//   teldup_test_probe exit N                    ends with status N
//   teldup_test_probe sleep MILLISECONDS        waits, then ends with status 0
// A first word /C, as a command interpreter is given, is passed over.
// Anything else ends with status 2.

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

int write_lines(int count, char** words, std::string (*line_for)(const char*)) {
  std::ofstream out(words[0], std::ios::binary | std::ios::trunc);
  for (int i = 1; i < count; ++i) out << line_for(words[i]) << '\n';
  return out ? 0 : 1;
}

std::string as_given(const char* word) { return word; }

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string(name) : std::string(name) + "=" + value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "/C") {
    --argc;
    ++argv;
  }
  if (argc < 3) return 2;
  const std::string mode = argv[1];
  if (mode == "arguments") return write_lines(argc - 2, argv + 2, as_given);
  if (mode == "environment") return write_lines(argc - 2, argv + 2, variable);
  if (mode == "exit") return std::atoi(argv[2]);
  if (mode == "sleep") {
    ::Sleep(static_cast<DWORD>(std::atoi(argv[2])));
    return 0;
  }
  return 2;
}
