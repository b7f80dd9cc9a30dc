#pragma once

#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace teldup {

// What a synthetic board is made from. The same settings always give the
// same bytes.
struct BoardSettings {
  uint64_t users = 0;
  uint64_t seed = 1;
  std::string local_area_code = "303";  // three characters
};

// Writes a USERS file of `settings.users` made-up users to `path`, replacing
// any file there. Records are gathered in large blocks, so the file is
// written at disk speed. Failures raise RunError.
void write_users_file(FileSystem& files, const std::string& path, const BoardSettings& settings);

// The configuration of a board whose USERS file is `users_file`: the listing
// in "LISTING.TXT", the report in "REPORT.TXT", the local area code, the
// SORTF sort program and no append file; every item ends in CR LF.
std::string board_config_text(const std::string& users_file, const BoardSettings& settings);

// Writes `text` to `path`, replacing any file there. Failures raise RunError.
void write_text_file(FileSystem& files, const std::string& path, const std::string& text);

}  // namespace teldup
