/*
 * Vets configuration paths before the program opens them, in this order: empty, then forbidden
 * characters after any drive designator, then the whole path's length and each name's length
 * against the platform's limits from path_rules. Each failure throws RunError at once, so only the
 * first problem found is reported. Separators are not forbidden, so folders pass.
 */
#include "records/file_name_check.h"

#include <algorithm>
#include <string_view>

#include "errors/run_error.h"
#include "platform/path_rules.h"

namespace teldup {
namespace {

// The colon is listed, so only the drive designator that check_file_name skips may hold one.
constexpr std::string_view kForbiddenCharacters = "\"+,:;<=>[]|*?";

bool is_forbidden(char character) {
  // Widening to unsigned keeps bytes from 0x80 up out of the control test, so 0xE9 passes.
  const unsigned char byte = static_cast<unsigned char>(character);
  const bool is_control = byte < 0x20 || byte == 0x7f;
  return is_control || kForbiddenCharacters.find(character) != std::string_view::npos;
}

// A path longer than the platform's file systems accept can never be opened,
// so it is a bad name rather than a missing file.
bool has_overlong_name(std::string_view path) {
  // Each piece between separators is measured; a doubled separator gives an empty piece, which
  // passes.
  while (!path.empty()) {
    const auto separator = std::find_if(path.begin(), path.end(), path_rules::is_separator);
    const size_t length = static_cast<size_t>(separator - path.begin());
    if (length > path_rules::kLongestName) return true;
    if (separator == path.end()) break;
    path.remove_prefix(length + 1);
  }
  return false;
}

}  // namespace

void check_file_name(const std::string& path) {
  if (path.empty()) throw RunError(ErrorNumber::kBadFileNameOrNumber, "empty file name");
  const std::string_view after_drive =
      std::string_view(path).substr(path_rules::drive_designator_length(path));
  if (std::any_of(after_drive.begin(), after_drive.end(), is_forbidden)) {
    throw RunError(ErrorNumber::kBadFileName, path + ": character not allowed in a file name");
  }
  if (path.size() > path_rules::kLongestPath || has_overlong_name(after_drive)) {
    // Only the first 64 characters go into the message, so a huge path does not flood the report.
    throw RunError(ErrorNumber::kBadFileName, path.substr(0, 64) + "...: file name too long");
  }
}

}  // namespace teldup
