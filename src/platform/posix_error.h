#pragma once

#include "errors/error_number.h"
#include "errors/file_operation.h"

namespace teldup {

// Maps a failure that POSIX reports as `errno_value` onto the error number
// that the fatal-error handler classifies. `folder_exists` tells whether the
// folder part of the path exists; it decides between "file not found" and
// "path not found" for ENOENT. This is the only place where errno values
// become error numbers.
ErrorNumber error_number_for_errno(int errno_value, FileOperation operation, bool folder_exists);

}  // namespace teldup
