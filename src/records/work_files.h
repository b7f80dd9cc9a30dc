#pragma once

namespace teldup {

// The work files of a run, always in the current directory under these names.
constexpr char kExtractionWorkFile[] = "REPORT.$$$";  // extraction output, later the password-sorted copy
constexpr char kPhoneSortedWorkFile[] = "REPORT.$$1";  // phone-sorted copy

}  // namespace teldup
