/*
 * Tests the Windows search. Program names get ".exe", only teldup's folder precedes PATH, and
 * backslashes, forward slashes and drive designators each make a word a path.
 */
#include <gtest/gtest.h>

#include "sort/program_lookup.h"
#include "testing/fake_process_launcher.h"

namespace teldup {
namespace {

constexpr const char* kTeldupFolder = "C:\\TELDUP";

// A launcher whose folders are teldup's and two on PATH.
struct Launcher : FakeProcessLauncher {
  explicit Launcher(const std::vector<std::string>& programs) {
    teldup_folder = kTeldupFolder;
    // The second PATH folder ends in a backslash. The expected "D:\bin\qsort.exe" shows that the
    // join adds no second separator.
    path = {"C:\\Tools", "D:\\bin\\"};
    for (const std::string& program : programs) add_program(program, 0);
  }
};

TEST(ProgramLookupTest, ExeFilesInTeldupsFolderThenPath) {
  const struct {
    const char* what;
    std::vector<std::string> programs;
    const char* word;
    const char* found;  // "" for none
  } cases[] = {
      {"teldup's own folder first",
       {"C:\\Tools\\sortf.exe", "C:\\TELDUP\\sortf.exe"},
       "SORTF",
       "C:\\TELDUP\\sortf.exe"},
      {"PATH folders in their order",
       {"D:\\bin\\qsort.exe", "C:\\Tools\\qsort.exe"},
       "QSORT",
       "C:\\Tools\\qsort.exe"},
      {"a folder that ends in a separator", {"D:\\bin\\qsort.exe"}, "QSORT", "D:\\bin\\qsort.exe"},
      {"the lower case first", {"C:\\Tools\\sortf.exe"}, "SORTF", "C:\\Tools\\sortf.exe"},
      {"as written when no lower case", {"C:\\Tools\\SORTF.exe"}, "SORTF", "C:\\Tools\\SORTF.exe"},
      {"no file without .exe", {"C:\\TELDUP\\sortf", "C:\\TELDUP\\sortf.bat"}, "SORTF", ""},
      {"never the current directory", {"sortf.exe", ".\\sortf.exe"}, "SORTF", ""},
      {"a word with a folder part", {"C:\\Tools\\bin\\sortf.exe"}, "bin\\sortf", ""},
      {"a word with a forward slash", {"C:\\Tools\\bin\\sortf.exe"}, "bin/sortf", ""},
      {"a word with a drive designator", {"C:\\Tools\\sortf.exe"}, "C:sortf", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Launcher launcher(c.programs);
    EXPECT_EQ(c.found, find_program(c.word, launcher).value_or(""));
  }
}

// Only teldup's own folder: Windows installs have no libexec folder.
TEST(ProgramLookupTest, TeldupsFolderAloneBeforePath) {
  // No programs are needed here, because only the folder list is compared. It holds no libexec
  // entry.
  Launcher launcher({});
  EXPECT_EQ((std::vector<std::string>{"C:\\TELDUP", "C:\\Tools", "D:\\bin\\"}),
            program_folders(launcher));
  launcher.teldup_folder = "";
  EXPECT_EQ((std::vector<std::string>{"C:\\Tools", "D:\\bin\\"}), program_folders(launcher));
}

}  // namespace
}  // namespace teldup
