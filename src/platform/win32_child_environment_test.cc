/*
 * Tests child_environment_block by splitting the returned block back into its NUL-ended entries.
 * The tests check where the folder lands on PATH, the quoting of a folder that holds a semicolon,
 * and the full sorted set of entries.
 */
#include "platform/win32_child_environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace teldup {
namespace {

// The block's entries, each without its NUL.
std::vector<std::wstring> entries_of(const std::wstring& block) {
  // A well-formed block ends with the last entry's NUL and then the closing NUL, so it holds at
  // least two characters.
  EXPECT_GE(block.size(), 2u);
  EXPECT_EQ(std::wstring(2, L'\0'), block.substr(block.size() - 2));
  std::vector<std::wstring> entries;
  // Stops before the closing NUL: for "A=1\0\0", of size 5, the entry "A=1" ends at 3, start
  // becomes 4, and 4+1<5 fails.
  for (size_t start = 0; start + 1 < block.size();) {
    const size_t end = block.find(L'\0', start);
    entries.push_back(block.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

TEST(Win32ChildEnvironment, TeldupsFolderComesFirstOnPath) {
  const struct {
    const char* what;
    std::vector<std::wstring> variables;
    std::wstring path;
  } cases[] = {
      {"before the earlier folders",
       {L"Path=C:\\Windows;C:\\Tools"},
       L"Path=C:\\TELDUP;C:\\Windows;C:\\Tools"},
      {"whatever the name's case", {L"pAtH=C:\\Windows"}, L"pAtH=C:\\TELDUP;C:\\Windows"},
      {"alone when there was none", {L"TEMP=C:\\Temp"}, L"PATH=C:\\TELDUP"},
      {"alone when it was empty", {L"PATH="}, L"PATH=C:\\TELDUP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::wstring> entries =
        entries_of(child_environment_block(c.variables, L"C:\\TELDUP"));
    // Only the PATH entry is looked for, because the added NoDefaultCurrentDirectoryInExePath
    // entry would spoil an exact comparison of the whole block.
    EXPECT_NE(entries.end(), std::find(entries.begin(), entries.end(), c.path));
  }
}

TEST(Win32ChildEnvironment, AFolderWithASemicolonIsQuotedOnPath) {
  const std::vector<std::wstring> entries =
      entries_of(child_environment_block({L"PATH=C:\\Windows"}, L"C:\\a;b"));
  EXPECT_NE(entries.end(),
            std::find(entries.begin(), entries.end(), L"PATH=\"C:\\a;b\";C:\\Windows"));
}

TEST(Win32ChildEnvironment, AnUnknownFolderLeavesPathAlone) {
  // With no folder, the block holds only the original PATH and the added setting, sorted by name
  // without regard to case.
  EXPECT_EQ(
      (std::vector<std::wstring>{L"NoDefaultCurrentDirectoryInExePath=1", L"PATH=C:\\Windows"}),
      entries_of(child_environment_block({L"PATH=C:\\Windows"}, L"")));
}

// The interpreter must not look in the current directory for programs, the
// setting once, whatever was there before; everything else is kept, sorted
// by name without regard to case, the drives' current directories first.
TEST(Win32ChildEnvironment, CurrentDirectoryIsNeverSearchedAndTheRestIsKept) {
  const std::vector<std::wstring> variables = {L"windir=C:\\Windows",
                                               L"=C:=C:\\PCB",
                                               L"NODEFAULTCURRENTDIRECTORYINEXEPATH=0",
                                               L"ComSpec=C:\\Windows\\system32\\cmd.exe",
                                               L"EMPTY=",
                                               L"Path=C:\\Windows"};
  // "=C:" sorts first because '=' comes before every letter. The setting keeps its upper-case
  // spelling, since the map keeps a key's first spelling, while its value becomes 1.
  EXPECT_EQ((std::vector<std::wstring>{L"=C:=C:\\PCB", L"ComSpec=C:\\Windows\\system32\\cmd.exe",
                                       L"EMPTY=", L"NODEFAULTCURRENTDIRECTORYINEXEPATH=1",
                                       L"Path=C:\\TELDUP;C:\\Windows", L"windir=C:\\Windows"}),
            entries_of(child_environment_block(variables, L"C:\\TELDUP")));
}

}  // namespace
}  // namespace teldup
