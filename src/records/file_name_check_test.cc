/*
 * Runs check_file_name on paths without drive designators and reads the outcome as an optional
 * ErrorNumber: nothing when the path passes, else the number of the RunError thrown. Cases cover
 * the empty path, each forbidden character, overlong names and paths, and ordinary names that must
 * pass.
 */
#include "records/file_name_check.h"

#include <gtest/gtest.h>

#include <optional>

#include "errors/run_error.h"
#include "testing/run_error_assertions.h"

namespace teldup {
namespace {

std::optional<ErrorNumber> check_result(const std::string& path) {
  return run_error_of([&] { check_file_name(path); });
}

TEST(FileNameCheckTest, EmptyPathIsBadFileNameOrNumber) {
  EXPECT_EQ(ErrorNumber::kBadFileNameOrNumber, check_result(""));
}

TEST(FileNameCheckTest, ForbiddenCharactersAreBadFileNames) {
  // NUL is built with std::string(1, '\0') because the literal "\0" would make an empty string;
  // \x1f and \x7f are the edges of the control range.
  const std::string kForbidden[] = {"\"",
                                    "+",
                                    ",",
                                    ":",
                                    ";",
                                    "<",
                                    "=",
                                    ">",
                                    "[",
                                    "]",
                                    "|",
                                    "*",
                                    "?",
                                    "\t",
                                    "\n",
                                    "\r",
                                    "\x1f",
                                    "\x7f",
                                    std::string(1, '\0')};
  for (const std::string& character : kForbidden) {
    // The byte value is traced because control characters print poorly in a failure message.
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(character[0])));
    EXPECT_EQ(ErrorNumber::kBadFileName, check_result("/board/US" + character + "ERS"));
  }
}

TEST(FileNameCheckTest, OverlongPathsAndNamesAreBadFileNames) {
  // 256 is one over kLongestName; the second case puts the long piece first, showing every piece
  // is measured, not only the last.
  EXPECT_EQ(ErrorNumber::kBadFileName, check_result("/board/" + std::string(256, 'u')));
  EXPECT_EQ(ErrorNumber::kBadFileName, check_result(std::string(256, 'u') + "/USERS"));
}

TEST(FileNameCheckTest, PathsUpTo4095BytesPass) {
  std::string longest;
  // Sixteen pieces of separator plus 254 give 4080 bytes, and the last separator plus 14 brings it
  // to 4095.
  for (int i = 0; i < 16; ++i) longest += "/" + std::string(254, 'd');
  longest += "/" + std::string(14, 'u');
  ASSERT_EQ(4095u, longest.size());
  EXPECT_EQ(std::nullopt, check_result(longest));
  EXPECT_EQ(ErrorNumber::kBadFileName, check_result(longest + "u"));
}

TEST(FileNameCheckTest, OrdinaryPathsPass) {
  const std::string kAllowed[] = {
      "USERS",         "/board/main/USERS", "../pcb/USERS.DAT", "REPORT.$$$",
      "C\\PCB\\USERS", "my users~1 (old)",  "USERS\xe9",        "/board/" + std::string(255, 'u'),
  };
  for (const std::string& path : kAllowed) {
    SCOPED_TRACE(path);
    EXPECT_EQ(std::nullopt, check_result(path));
  }
}

}  // namespace
}  // namespace teldup
