#pragma once

#include "config/run_config.h"
#include "platform/file_system.h"

namespace teldup {

// Guards the USERS file and the run's own files against being overwritten:
// raises RunError 64 (Bad file name) when the listing file or the report
// file is the same file as the USERS file, when the two are the same file,
// or when either is one of the work files. Called right after the USERS file
// has been opened, before anything is written. Empty paths are left to the
// name check that comes when the file is opened.
void check_output_files_apart(FileSystem& files, const RunConfig& config);

// True when `a` and `b` name the same file: the same identity where both
// exist, and otherwise the same place once every symbolic link on the way is
// followed, so that a name reached through a linked folder, or a link to a
// name that does not exist yet, is recognised.
bool same_file(FileSystem& files, const std::string& a, const std::string& b);

}  // namespace teldup
