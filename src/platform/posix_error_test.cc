/*
 * Checks error_number_for_errno against a table of rows, one for each errno it names. It also has
 * rows for ENOENT with and without the folder, and rows for EINVAL under five operations, which
 * reach the default branch.
 */
#include "platform/posix_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace teldup {
namespace {

// One row: the three inputs to error_number_for_errno and the error number it must return for
// them.
struct MappingCase {
  int errno_value;
  FileOperation operation;
  bool folder_exists;
  ErrorNumber expected;
};

TEST(PosixErrorMapping, FirstFittingRowDecides) {
  // EINVAL has no case label, so its rows test the fallback: only kOpen yields
  // kPathFileAccessError, while kRead, kWrite, kClose and kRemove yield kDeviceIoError.
  const MappingCase cases[] = {
      {ENOENT, FileOperation::kOpen, true, ErrorNumber::kFileNotFound},
      {ENOENT, FileOperation::kOpen, false, ErrorNumber::kPathNotFound},
      {ENOTDIR, FileOperation::kOpen, true, ErrorNumber::kPathNotFound},
      {ENAMETOOLONG, FileOperation::kOpen, true, ErrorNumber::kBadFileName},
      {EBUSY, FileOperation::kOpen, true, ErrorNumber::kPermissionDenied},
      {EAGAIN, FileOperation::kRead, true, ErrorNumber::kPermissionDenied},
      {EACCES, FileOperation::kOpen, true, ErrorNumber::kPathFileAccessError},
      {EPERM, FileOperation::kRemove, true, ErrorNumber::kPathFileAccessError},
      {EROFS, FileOperation::kOpen, true, ErrorNumber::kPathFileAccessError},
      {EISDIR, FileOperation::kOpen, true, ErrorNumber::kPathFileAccessError},
      {ELOOP, FileOperation::kOpen, true, ErrorNumber::kPathFileAccessError},
      {ETXTBSY, FileOperation::kOpen, true, ErrorNumber::kPathFileAccessError},
      {EMFILE, FileOperation::kOpen, true, ErrorNumber::kTooManyFiles},
      {ENFILE, FileOperation::kOpen, true, ErrorNumber::kTooManyFiles},
      {ENOSPC, FileOperation::kWrite, true, ErrorNumber::kDiskFull},
      {EDQUOT, FileOperation::kClose, true, ErrorNumber::kDiskFull},
      {EFBIG, FileOperation::kWrite, true, ErrorNumber::kDiskFull},
      {EIO, FileOperation::kRead, true, ErrorNumber::kDeviceIoError},
      {ENOMEM, FileOperation::kOpen, true, ErrorNumber::kOutOfMemory},
      {EINVAL, FileOperation::kOpen, true, ErrorNumber::kPathFileAccessError},
      {EINVAL, FileOperation::kRead, true, ErrorNumber::kDeviceIoError},
      {EINVAL, FileOperation::kWrite, true, ErrorNumber::kDeviceIoError},
      {EINVAL, FileOperation::kClose, true, ErrorNumber::kDeviceIoError},
      {EINVAL, FileOperation::kRemove, true, ErrorNumber::kDeviceIoError},
  };
  for (const MappingCase& c : cases) {
    // Many rows share an expected value, so the errno is streamed into the message to show which
    // row failed.
    EXPECT_EQ(c.expected, error_number_for_errno(c.errno_value, c.operation, c.folder_exists))
        << "errno " << c.errno_value;
  }
}

}  // namespace
}  // namespace teldup
