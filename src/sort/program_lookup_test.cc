/*
 * Tests the POSIX search order of find_program. The order is teldup's folder, then libexec beside
 * it, then PATH in order. Within a folder the lower-case name comes first, then the name as
 * written. The tests also check that path-like words and the current directory are never searched.
 */
#include "sort/program_lookup.h"

#include <gtest/gtest.h>

#include "testing/fake_process_launcher.h"

namespace teldup {
namespace {

constexpr const char* kTeldupFolder = "/opt/teldup/bin";
// The libexec folder is expected joined with "..", not resolved, so found paths contain it as
// written here.
constexpr const char* kLibexecFolder = "/opt/teldup/bin/../libexec/teldup";

// A launcher whose folders are teldup's, libexec beside it, and two on PATH.
struct Launcher : FakeProcessLauncher {
  explicit Launcher(const std::vector<std::string>& programs) {
    teldup_folder = kTeldupFolder;
    path = {"/usr/local/bin", "/usr/bin"};
    for (const std::string& program : programs) add_program(program, 0);
  }
};

TEST(ProgramLookupTest, FoldersAndNamesAreTriedInOrder) {
  const std::string teldup_folder = kTeldupFolder;
  const std::string libexec_folder = kLibexecFolder;
  const struct {
    const char* what;
    std::vector<std::string> programs;
    const char* word;
    // An empty string stands for no match, since the result is compared through value_or("").
    const char* found;  // "" for none
  } cases[] = {
      {"found in PATH", {"/usr/bin/sortf"}, "SORTF", "/usr/bin/sortf"},
      {"PATH folders in their order",
       {"/usr/bin/sortf", "/usr/local/bin/sortf"},
       "SORTF",
       "/usr/local/bin/sortf"},
      {"teldup's folder first",
       {"/usr/local/bin/sortf", libexec_folder + "/sortf", teldup_folder + "/sortf"},
       "SORTF",
       "/opt/teldup/bin/sortf"},
      {"libexec before PATH",
       {"/usr/local/bin/sortf", libexec_folder + "/sortf"},
       "SORTF",
       "/opt/teldup/bin/../libexec/teldup/sortf"},
      {"lower case before as written",
       {"/usr/bin/SORTF", "/usr/bin/sortf"},
       "SORTF",
       "/usr/bin/sortf"},
      {"as written when no lower case", {"/usr/bin/SORTF"}, "SORTF", "/usr/bin/SORTF"},
      {"an earlier folder wins over the lower case",
       {teldup_folder + "/SortF", "/usr/bin/sortf"},
       "SortF",
       "/opt/teldup/bin/SortF"},
      {"other spellings are not tried", {"/usr/bin/SORTF"}, "SortF", ""},
      {"nowhere", {"/opt/sortf"}, "SORTF", ""},
      {"never the current directory", {"sortf", "./sortf", "SORTF"}, "SORTF", ""},
      {"a word with a folder part", {"/usr/bin/bin/sortf", "/bin/sortf"}, "bin/sortf", ""},
      {"an absolute path", {"/bin/sortf"}, "/bin/sortf", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Launcher launcher(c.programs);
    EXPECT_EQ(c.found, find_program(c.word, launcher).value_or(""));
  }
}

// When the running executable's folder is unknown, neither it nor the
// libexec folder beside it is guessed at.
TEST(ProgramLookupTest, UnknownTeldupFolderLeavesOnlyPath) {
  // The programs sit where an empty teldup folder would lead if it were joined anyway. A match
  // there would mean the folder was guessed at.
  Launcher launcher({"/../libexec/teldup/sortf", "/sortf"});
  launcher.teldup_folder = "";
  EXPECT_EQ((std::vector<std::string>{"/usr/local/bin", "/usr/bin"}), program_folders(launcher));
  EXPECT_FALSE(find_program("SORTF", launcher));
}

}  // namespace
}  // namespace teldup
