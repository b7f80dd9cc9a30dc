/*
 * Supplies the raw write and the terminal check beneath BufferedOutputSink. write_some makes one
 * write() call, reports how many bytes it took, and passes every other failure to fail().
 */
#include "platform/posix_output_sink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace teldup {

size_t PosixOutputSink::write_some(std::string_view bytes) {
  const ssize_t put = ::write(descriptor_, bytes.data(), bytes.size());
  if (put > 0) return static_cast<size_t>(put);
  // Interrupted before writing anything: flush() tries again.
  if (put < 0 && errno == EINTR) return 0;
  // A write that takes no bytes and reports no error is treated as a full disk.
  fail(std::strerror(put < 0 ? errno : ENOSPC));
  return 0;
}

bool PosixOutputSink::is_terminal() const { return ::isatty(descriptor_) == 1; }

}  // namespace teldup
