#pragma once

#include <string>

#include "errors/error_number.h"
#include "errors/file_operation.h"

namespace teldup {

// Maps a failure that Windows reports as the error code `error` (as from
// GetLastError()) onto the error number that the fatal-error handler
// classifies. This is the only place where Win32 error codes become error
// numbers.
ErrorNumber error_number_for_win32_error(unsigned long error, FileOperation operation);

// The system's own words for the error code `error`, on one line.
std::string win32_error_text(unsigned long error);

}  // namespace teldup
