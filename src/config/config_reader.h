#pragma once

#include "config/run_config.h"
#include "platform/file_system.h"

namespace teldup {

// The configuration file, always in the current directory.
inline constexpr char kConfigFileName[] = "TELDUP.CFG";

// Reads TELDUP.CFG into a RunConfig: items 1–6, and item 7 only when item 6
// is "Y". Items 5 and 6 are upper-cased (letters a–z only). Raises RunError:
// 53 when the file is missing, 62 when it has too few items, and the
// platform's error number when it cannot be opened or read.
RunConfig read_config(FileSystem& files);

}  // namespace teldup
