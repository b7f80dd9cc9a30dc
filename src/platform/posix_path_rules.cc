#include "platform/path_rules.h"

namespace teldup {
namespace path_rules {

// 4096 bytes with the terminating NUL, and 255 bytes a name, on the file
// systems that POSIX platforms use.
const size_t kLongestPath = 4095;
const size_t kLongestName = 255;

bool is_separator(char character) { return character == '/'; }

size_t drive_designator_length(std::string_view) { return 0; }

size_t name_start(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

std::string join(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string program_file_name(const std::string& name) { return name; }

// The sort programs are installed in libexec/teldup beside the bin folder of
// teldup, or in teldup's own folder when it runs from where it was built.
std::vector<std::string> own_program_folders(const std::string& executable_folder) {
  return {executable_folder, join(executable_folder, "../libexec/teldup")};
}

}  // namespace path_rules
}  // namespace teldup
