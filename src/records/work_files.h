#pragma once

namespace teldup {

// The work files of a run, always in the current directory under these names.
// The extracted lines, later the password-sorted copy of the listing:
constexpr char kExtractionWorkFile[] = "REPORT.$$$";
// The phone-sorted copy of the extracted lines:
constexpr char kPhoneSortedWorkFile[] = "REPORT.$$1";

}  // namespace teldup
