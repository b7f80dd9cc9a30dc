/*
 * Picks the first free numbered name through create_new(), and removes leftover files while
 * ignoring RunError.
 */
#include "platform/numbered_files.h"

#include "errors/run_error.h"

namespace teldup {

std::optional<NewFile> create_numbered_file(FileSystem& files, const std::string& stem, int& number,
                                            int attempts, AccessRights access_rights) {
  // With number 4 and attempts 3 this tries <stem>5, 6 and 7; number is left at the last one
  // tried.
  for (const int last = number + attempts; number < last;) {
    std::string path = stem + std::to_string(++number);
    std::unique_ptr<RandomAccessFile> file = files.create_new(path, access_rights);
    if (file) return NewFile{std::move(path), std::move(file)};
  }
  return std::nullopt;
}

void remove_leftover(FileSystem& files, const std::string& path) {
  try {
    files.remove(path);
  } catch (const RunError&) {
  }
}

}  // namespace teldup
