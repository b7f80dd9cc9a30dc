#include "platform/path_rules.h"

namespace teldup {
namespace path_rules {

// What the ANSI file functions accept: MAX_PATH (260) with the terminating
// NUL, and 255 characters a name.
const size_t kLongestPath = 259;
const size_t kLongestName = 255;

bool is_separator(char character) { return character == '\\' || character == '/'; }

size_t drive_designator_length(std::string_view path) {
  if (path.size() < 2 || path[1] != ':') return 0;
  const char letter = path[0];
  return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z') ? 2 : 0;
}

size_t name_start(std::string_view path) {
  for (size_t position = path.size(); position > 0; --position) {
    if (is_separator(path[position - 1])) return position;
  }
  return drive_designator_length(path);
}

std::string join(const std::string& folder, const std::string& name) {
  if (folder.empty() || name_start(folder) == folder.size()) return folder + name;
  return folder + "\\" + name;
}

std::string program_file_name(const std::string& name) { return name + ".exe"; }

// sortf.exe and qsort.exe are installed in teldup's own folder.
std::vector<std::string> own_program_folders(const std::string& executable_folder) {
  return {executable_folder};
}

const char* const kWhereTheManualIs = "teldup.txt, beside teldup.exe";

}  // namespace path_rules
}  // namespace teldup
