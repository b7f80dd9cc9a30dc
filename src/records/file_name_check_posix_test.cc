// The name check's limits where paths are POSIX paths: 4095 bytes a path
// and 255 a name.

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

TEST(FileNameCheckTest, PathsUpTo4095BytesPass) {
  std::string longest;
  for (int i = 0; i < 16; ++i) longest += "/" + std::string(254, 'd');
  longest += "/" + std::string(14, 'u');
  ASSERT_EQ(4095u, longest.size());
  EXPECT_EQ(std::nullopt, check_result(longest));
  EXPECT_EQ(ErrorNumber::kBadFileName, check_result(longest + "u"));
}

TEST(FileNameCheckTest, NamesOf255BytesPass) {
  EXPECT_EQ(std::nullopt, check_result("/board/" + std::string(255, 'u')));
}

}  // namespace
}  // namespace teldup
