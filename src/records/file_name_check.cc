#include "records/file_name_check.h"

#include <string_view>

#include "errors/run_error.h"

namespace teldup {
namespace {

// The longest path and the longest single name that the file systems we run
// on accept (4096 bytes with the terminating NUL, 255 per name); a longer one
// can never be opened, so it is a bad name rather than a missing file.
constexpr size_t kLongestPath = 4095;
constexpr size_t kLongestName = 255;

constexpr std::string_view kForbiddenCharacters = "\"+,:;<=>[]|*?";

bool is_forbidden(char character) {
  const unsigned char byte = static_cast<unsigned char>(character);
  const bool is_control = byte < 0x20 || byte == 0x7f;
  return is_control || kForbiddenCharacters.find(character) != std::string_view::npos;
}

bool has_overlong_name(std::string_view path) {
  while (!path.empty()) {
    const size_t slash = path.find('/');
    if (path.substr(0, slash).size() > kLongestName) return true;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return false;
}

}  // namespace

void check_file_name(const std::string& path) {
  if (path.empty()) throw RunError(ErrorNumber::kBadFileNameOrNumber, "empty file name");
  for (char character : path) {
    if (is_forbidden(character)) {
      throw RunError(ErrorNumber::kBadFileName, path + ": character not allowed in a file name");
    }
  }
  if (path.size() > kLongestPath || has_overlong_name(path)) {
    throw RunError(ErrorNumber::kBadFileName, path.substr(0, 64) + "...: file name too long");
  }
}

}  // namespace teldup
