#pragma once

#include <memory>
#include <string>

#include "platform/file_system.h"

namespace teldup {

// The work files of a run, always in the current directory under these names.
// The extracted lines, later the password-sorted copy of the listing:
constexpr char kExtractionWorkFile[] = "REPORT.$$$";
// The phone-sorted copy of the extracted lines:
constexpr char kPhoneSortedWorkFile[] = "REPORT.$$1";

// Makes the work file `name` afresh, readable and writable by its owner
// only. Whatever stands under the name (an earlier run's file, a symbolic
// link, anything another user put there) is removed first, and the new file
// is created exclusively, so nothing that was there can see or redirect what
// is written. Raises RunError 75 when something appears under the name in
// between, or when what stands there cannot be removed.
std::unique_ptr<RandomAccessFile> create_work_file(FileSystem& files, const std::string& name);

// Deletes whatever stands under `name`, when anything does.
void remove_if_present(FileSystem& files, const std::string& name);

}  // namespace teldup
