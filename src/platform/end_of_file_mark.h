#pragma once

namespace teldup {

// Ctrl-Z (byte 26), the mark that DOS programs wrote after the end of a text
// file. TELDUP.CFG ends at it, and a single one as the very last byte of a
// sort program's input is dropped.
constexpr char kEndOfFileMark = 26;

}  // namespace teldup
