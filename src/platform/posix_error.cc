/*
 * Translates a POSIX errno into the program's error number with one switch. Only ENOENT looks at
 * whether the folder exists, and only the fallback looks at the operation. So a code with no case
 * label reads as an access error when opening and as a device I/O error for any other operation.
 */
#include "platform/posix_error.h"

#include <cerrno>

namespace teldup {

ErrorNumber error_number_for_errno(int errno_value, FileOperation operation, bool folder_exists) {
  switch (errno_value) {
    case ENOENT:
      return folder_exists ? ErrorNumber::kFileNotFound : ErrorNumber::kPathNotFound;
    case ENOTDIR:
      return ErrorNumber::kPathNotFound;
    case ENAMETOOLONG:
      return ErrorNumber::kBadFileName;
    case EBUSY:
    // On platforms where EWOULDBLOCK equals EAGAIN, a second label would repeat a case value and
    // fail to compile, hence the guard around it.
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
      return ErrorNumber::kPermissionDenied;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ELOOP:
    case ETXTBSY:
      return ErrorNumber::kPathFileAccessError;
    case EMFILE:
    case ENFILE:
      return ErrorNumber::kTooManyFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ErrorNumber::kDiskFull;
    case EIO:
      return ErrorNumber::kDeviceIoError;
    case ENOMEM:
      return ErrorNumber::kOutOfMemory;
    default:
      return operation == FileOperation::kOpen ? ErrorNumber::kPathFileAccessError
                                               : ErrorNumber::kDeviceIoError;
  }
}

}  // namespace teldup
