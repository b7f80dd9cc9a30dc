/*
 * Tests the command-line builders. Single arguments are quoted and compared with expected strings,
 * a whole line makes a round trip through the system's CommandLineToArgvW, and the interpreter's
 * line is checked with its text left unquoted.
 */
#include "platform/win32_command_line.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace teldup {
namespace {

TEST(Win32CommandLine, ArgumentsAreQuotedOnlyWhereTheyMustBe) {
  const struct {
    const char* argument;
    const char* quoted;
  } cases[] = {
      {"REPORT.$$$", "REPORT.$$$"},
      {"/+31,12", "/+31,12"},
      {"C:\\PCB\\USERS", "C:\\PCB\\USERS"},
      {"", "\"\""},
      {"my list.txt", "\"my list.txt\""},
      {"tab\there", "\"tab\there\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\"b", "\"a\\\"b\""},
      {"C:\\my folder\\", "\"C:\\my folder\\\\\""},
      {"a\\\\\"b", "\"a\\\\\\\\\\\"b\""},
      {"back\\slash in it", "\"back\\slash in it\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.quoted, quoted_argument(c.argument)) << c.argument;
  }
}

std::vector<std::string> split_by_the_system(const std::string& line) {
  // Each byte is widened as it stands, which is enough for the ASCII arguments used here.
  const std::wstring wide(line.begin(), line.end());
  int count = 0;
  // CommandLineToArgvW allocates the word array, which is released with LocalFree once the words
  // are copied.
  wchar_t** words = ::CommandLineToArgvW(wide.c_str(), &count);
  std::vector<std::string> split;
  for (int i = 0; i < count; ++i) {
    const std::wstring word = words[i];
    split.emplace_back(word.begin(), word.end());
  }
  ::LocalFree(words);
  return split;
}

// The system's own splitting gives back exactly the words put in.
TEST(Win32CommandLine, TheSystemSplitsACommandLineIntoTheArgumentsGiven) {
  const std::vector<std::string> arguments = {"my file",    "a;b",    "\"q\"",     "",
                                              "trailing\\", "x\\\"y", "C:\\a b\\", "%PATH%",
                                              "|&<>^",      "/+1,25"};
  const std::vector<std::string> split =
      split_by_the_system(command_line("C:\\Program Files\\sortf.exe", arguments));
  // The first word is the program; the ASSERT stops the test before split.front() is called on an
  // empty result.
  ASSERT_FALSE(split.empty());
  EXPECT_EQ("C:\\Program Files\\sortf.exe", split.front());
  EXPECT_EQ(arguments, std::vector<std::string>(split.begin() + 1, split.end()));
}

TEST(Win32CommandLine, TheInterpretersTextStandsUnquoted) {
  EXPECT_EQ("C:\\Windows\\system32\\cmd.exe /C COPY REPORT.$$$ + \"my list.lst\"",
            interpreter_command_line("C:\\Windows\\system32\\cmd.exe",
                                     "COPY REPORT.$$$ + \"my list.lst\""));
  // The interpreter's path is quoted because of its blank, while the text after /C is left as it
  // is.
  EXPECT_EQ("\"C:\\Program Files\\4dos.exe\" /C SORTF A B /+1,25",
            interpreter_command_line("C:\\Program Files\\4dos.exe", "SORTF A B /+1,25"));
}

}  // namespace
}  // namespace teldup
