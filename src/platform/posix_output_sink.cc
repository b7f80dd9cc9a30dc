#include "platform/posix_output_sink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace teldup {

void PosixOutputSink::write(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= 64 * 1024) flush();
}

void PosixOutputSink::flush() {
  size_t done = 0;
  while (failure_.empty() && done < buffer_.size()) {
    const ssize_t put = ::write(descriptor_, buffer_.data() + done, buffer_.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) failure_ = std::strerror(errno);
    if (put == 0) failure_ = std::strerror(ENOSPC);
    if (put > 0) done += static_cast<size_t>(put);
  }
  buffer_.clear();
}

bool PosixOutputSink::is_terminal() const { return ::isatty(descriptor_) == 1; }

}  // namespace teldup
