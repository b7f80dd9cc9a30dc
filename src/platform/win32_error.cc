/*
 * Maps Windows error codes onto the program's error numbers, and turns a code into the system's
 * message text for reports.
 */
#include "platform/win32_error.h"

#include <windows.h>

namespace teldup {

ErrorNumber error_number_for_win32_error(unsigned long error, FileOperation operation) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return ErrorNumber::kFileNotFound;
    case ERROR_PATH_NOT_FOUND:
      return ErrorNumber::kPathNotFound;
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return ErrorNumber::kBadFileName;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return ErrorNumber::kPermissionDenied;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return ErrorNumber::kPathFileAccessError;
    case ERROR_TOO_MANY_OPEN_FILES:
      return ErrorNumber::kTooManyFiles;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ErrorNumber::kDiskFull;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ErrorNumber::kOutOfMemory;
    // Any other code depends on the operation: a failed open becomes an access error, and anything
    // else becomes a device error.
    default:
      return operation == FileOperation::kOpen ? ErrorNumber::kPathFileAccessError
                                               : ErrorNumber::kDeviceIoError;
  }
}

std::string win32_error_text(unsigned long error) {
  char* text = nullptr;
  // The system allocates the buffer itself, and inserts are ignored so the text is taken as it
  // stands; a length of 0 means the call failed.
  const DWORD length = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string words = length > 0 ? std::string(text, length) : std::string();
  ::LocalFree(text);
  // The system's texts end with a full stop and CR LF.
  while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == ' ' ||
                            words.back() == '.')) {
    words.pop_back();
  }
  // With no text left, the number alone is reported, as "Windows error " followed by the decimal
  // code.
  if (words.empty()) return "Windows error " + std::to_string(error);
  return words;
}

}  // namespace teldup
