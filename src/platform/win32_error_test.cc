/*
 * Checks how Win32 error codes become error numbers and how the system text for a code is shaped.
 * The mapping test runs a table of code and operation pairs through error_number_for_win32_error
 * and compares each result with the expected number. Some codes appear twice with different
 * operations, so the table also fixes which mappings depend on the operation. The text test takes
 * ERROR_FILE_NOT_FOUND and checks only the shape of the answer, not its wording, since the words
 * come from the system.
 */
#include "platform/win32_error.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace teldup {
namespace {

// The operation matters: ERROR_INVALID_PARAMETER is expected as kPathFileAccessError on open but
// kDeviceIoError on read, while ERROR_ACCESS_DENIED gives kPathFileAccessError on both open and
// remove.
TEST(Win32ErrorMapping, EveryCodeOfTheTableAndTheRest) {
  const struct {
    unsigned long error;
    FileOperation operation;
    ErrorNumber expected;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, FileOperation::kOpen, ErrorNumber::kFileNotFound},
      {ERROR_PATH_NOT_FOUND, FileOperation::kOpen, ErrorNumber::kPathNotFound},
      {ERROR_INVALID_NAME, FileOperation::kOpen, ErrorNumber::kBadFileName},
      {ERROR_FILENAME_EXCED_RANGE, FileOperation::kOpen, ErrorNumber::kBadFileName},
      {ERROR_SHARING_VIOLATION, FileOperation::kOpen, ErrorNumber::kPermissionDenied},
      {ERROR_LOCK_VIOLATION, FileOperation::kRead, ErrorNumber::kPermissionDenied},
      {ERROR_ACCESS_DENIED, FileOperation::kOpen, ErrorNumber::kPathFileAccessError},
      {ERROR_ACCESS_DENIED, FileOperation::kRemove, ErrorNumber::kPathFileAccessError},
      {ERROR_WRITE_PROTECT, FileOperation::kWrite, ErrorNumber::kPathFileAccessError},
      {ERROR_TOO_MANY_OPEN_FILES, FileOperation::kOpen, ErrorNumber::kTooManyFiles},
      {ERROR_DISK_FULL, FileOperation::kWrite, ErrorNumber::kDiskFull},
      {ERROR_HANDLE_DISK_FULL, FileOperation::kClose, ErrorNumber::kDiskFull},
      {ERROR_NOT_ENOUGH_MEMORY, FileOperation::kOpen, ErrorNumber::kOutOfMemory},
      {ERROR_OUTOFMEMORY, FileOperation::kRead, ErrorNumber::kOutOfMemory},
      {ERROR_INVALID_PARAMETER, FileOperation::kOpen, ErrorNumber::kPathFileAccessError},
      {ERROR_INVALID_PARAMETER, FileOperation::kRead, ErrorNumber::kDeviceIoError},
      {ERROR_CRC, FileOperation::kWrite, ErrorNumber::kDeviceIoError},
      {ERROR_NOT_READY, FileOperation::kClose, ErrorNumber::kDeviceIoError},
      {ERROR_INVALID_HANDLE, FileOperation::kRemove, ErrorNumber::kDeviceIoError},
      {ERROR_ALREADY_EXISTS, FileOperation::kRename, ErrorNumber::kDeviceIoError},
  };
  for (const auto& c : cases) {
    // The streamed code names the failing row, since a failed EXPECT_EQ alone shows only the two
    // error numbers.
    EXPECT_EQ(c.expected, error_number_for_win32_error(c.error, c.operation))
        << "Win32 error " << c.error;
  }
}

TEST(Win32ErrorText, IsTheSystemsOwnWordsOnOneLine) {
  const std::string text = win32_error_text(ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(text.empty());
  // One line means no CR or LF anywhere, a trailing line break included.
  EXPECT_EQ(std::string::npos, text.find_first_of("\r\n")) << text;
  // The text must also end without a full stop.
  EXPECT_NE('.', text.back()) << text;
}

}  // namespace
}  // namespace teldup
