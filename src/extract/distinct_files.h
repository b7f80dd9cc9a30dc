#pragma once

#include "config/run_config.h"
#include "platform/file_system.h"

namespace teldup {

// Makes sure that a run can never write the USERS file or mix up its
// outputs: raises RunError 64 (Bad file name) when the listing file or the
// report file is the USERS file, when the two are the same file, when
// either of them is a work file, or when the USERS file is a work file.
// Two paths name the same file when they reach the same existing file, or,
// where neither exists yet, when they are the same absolute path once "."
// and ".." are resolved. Empty paths are left to the name check made when
// the file is opened. Called right after the USERS file has been opened and
// before anything is written.
void check_files_distinct(FileSystem& files, const RunConfig& config);

}  // namespace teldup
