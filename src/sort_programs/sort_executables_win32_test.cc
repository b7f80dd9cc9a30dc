// The real sortf and qsort programs on Windows: only a regular file is
// read, and the output takes the input's access.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/win32_file_system.h"
#include "sort_programs/sort_executables_fixture.h"
#include "testing/end_to_end_fixture.h"
#include "testing/program_test_support.h"
#include "testing/test_platform.h"

namespace teldup {
namespace {

// A device, a folder or a pipe's name fails at once, without waiting for
// data that may never come or never end.
TEST(SortExecutables, AnInputThatIsNotARegularFileFailsAtOnce) {
  TempDirectory folder;
  folder.write("OUT", "earlier\r\n");
  std::filesystem::create_directory(folder.file("FOLDER"));
  for (const std::string input : {"NUL", "CON", "FOLDER", "\\\\.\\pipe\\teldup-test-none"}) {
    SCOPED_TRACE(input);
    const ProgramResult sort = run_program(built_program("sortf"), {input, "OUT"}, folder.path());
    EXPECT_EQ(1, sort.status);
    expect_one_line(sort.errors);
    EXPECT_EQ("earlier\r\n", folder.read("OUT"));
    EXPECT_EQ((std::vector<std::string>{"FOLDER", "OUT"}), file_names_in(folder));
  }
}

// A listing that only its owner may use gives a sorted copy that only its
// owner may use; one with the access its folder gives, the same.
TEST(SortExecutables, TheOutputGetsTheInputsAccess) {
  TempDirectory folder;
  for (const char* name : {"SHARED", "OWNER"}) folder.write(name, "b\r\na\r\n");
  Win32FileSystem().restrict_to_owner(folder.file("OWNER"));
  ASSERT_EQ(0600u, permission_bits(folder.file("OWNER")));
  const unsigned shared_bits = permission_bits(folder.file("SHARED"));
  ASSERT_NE(0600u, shared_bits);
  for (const char* name : {"SHARED", "OWNER"}) {
    const ProgramResult sort =
        run_program(built_program("qsort"), {name, std::string(name) + ".SRT"}, folder.path());
    ASSERT_EQ(0, sort.status) << sort.errors;
    EXPECT_EQ("a\r\nb\r\n", folder.read(std::string(name) + ".SRT"));
  }
  EXPECT_EQ(shared_bits, permission_bits(folder.file("SHARED.SRT")));
  EXPECT_EQ(0600u, permission_bits(folder.file("OWNER.SRT")));
}

}  // namespace
}  // namespace teldup
