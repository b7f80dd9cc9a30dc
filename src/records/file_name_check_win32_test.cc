// The name check where paths are Windows paths: a leading drive designator
// is allowed, a colon anywhere else is not, both separators divide folders,
// and the ANSI file functions' limits hold (259 characters a path, 255 a
// name).

#include <gtest/gtest.h>

#include <optional>

#include "errors/run_error.h"
#include "records/file_name_check.h"
#include "testing/run_error_assertions.h"

namespace teldup {
namespace {

std::optional<ErrorNumber> check_result(const std::string& path) {
  return run_error_of([&] { check_file_name(path); });
}

TEST(FileNameCheckTest, LeadingDriveDesignatorsPass) {
  const std::string kAllowed[] = {"C:\\PCB\\MAIN\\USERS", "c:USERS", "D:/board/USERS",
                                  "Z:\\REPORT.TXT", "\\\\server\\pcb\\USERS"};
  for (const std::string& path : kAllowed) {
    SCOPED_TRACE(path);
    EXPECT_EQ(std::nullopt, check_result(path));
  }
}

TEST(FileNameCheckTest, ColonAnywhereElseIsABadFileName) {
  const std::string kRefused[] = {"C:\\PCB:MAIN\\USERS", "CC:USERS", "1:USERS",     ":USERS",
                                  "\\C:\\USERS",         "C::USERS", "USERS:STREAM"};
  for (const std::string& path : kRefused) {
    SCOPED_TRACE(path);
    EXPECT_EQ(ErrorNumber::kBadFileName, check_result(path));
  }
}

TEST(FileNameCheckTest, PathsUpTo259CharactersPass) {
  const std::string longest = "C:\\" + std::string(200, 'd') + "\\" + std::string(55, 'u');
  ASSERT_EQ(259u, longest.size());
  EXPECT_EQ(std::nullopt, check_result(longest));
  EXPECT_EQ(ErrorNumber::kBadFileName, check_result(longest + "u"));
}

TEST(FileNameCheckTest, NamesUpTo255CharactersPassBetweenEitherSeparator) {
  EXPECT_EQ(std::nullopt, check_result("C:\\" + std::string(255, 'u')));
  EXPECT_EQ(ErrorNumber::kBadFileName, check_result("C:" + std::string(256, 'u')));
  EXPECT_EQ(ErrorNumber::kBadFileName, check_result("a/" + std::string(256, 'u')));
  EXPECT_EQ(ErrorNumber::kBadFileName, check_result("a\\" + std::string(256, 'u')));
}

}  // namespace
}  // namespace teldup
