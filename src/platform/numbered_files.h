#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace teldup {

// A file just created under a name that no other file had.
struct NewFile {
  std::string path;
  std::unique_ptr<RandomAccessFile> file;
};

// Creates a file with `access_rights` under the first name "<stem><n>" that
// nothing stands under, for n from `number` + 1 on, trying at most
// `attempts` numbers; `number` is left at the last one tried. Nothing when
// every one is taken; RunError when the platform refuses the creation.
std::optional<NewFile> create_numbered_file(FileSystem& files, const std::string& stem, int& number,
                                            int attempts, AccessRights access_rights);

// Removes a file of the program's own on the way out of a failure or a
// stop: the failure being reported matters more than a file left over, so a
// failure to remove it is ignored.
void remove_leftover(FileSystem& files, const std::string& path);

}  // namespace teldup
