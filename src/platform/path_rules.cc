#include "platform/path_rules.h"

namespace teldup {
namespace path_rules {

std::string folder_of(std::string_view path) {
  size_t end = name_start(path);
  // A name that starts past the root follows a separator, which goes; a
  // root keeps its own.
  const size_t root = drive_designator_length(path) + 1;
  if (end > root) --end;
  return std::string(path.substr(0, end));
}

}  // namespace path_rules
}  // namespace teldup
