#include "platform/posix_output_sink.h"

#include <unistd.h>

#include <cerrno>

namespace teldup {

void PosixOutputSink::write(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= 64 * 1024) flush();
}

void PosixOutputSink::flush() {
  size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t put = ::write(descriptor_, buffer_.data() + done, buffer_.size() - done);
    if (put < 0 && errno == EINTR) continue;
    // The console is gone (a closed pipe): its output cannot be shown
    // anywhere, and the run's files matter more than its transcript.
    if (put <= 0) break;
    done += static_cast<size_t>(put);
  }
  buffer_.clear();
}

bool PosixOutputSink::is_terminal() const { return ::isatty(descriptor_) == 1; }

}  // namespace teldup
