#pragma once

#include "records/work_files.h"

namespace teldup {

// "REPORT.$$$": the extracted lines, later the password-sorted copy of the
// listing.
constexpr const char* kWorkFile = kExtractionWorkFile;

}  // namespace teldup
