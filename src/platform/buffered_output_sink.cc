/*
 * Gathers written bytes in one string and drains it through write_some() once 64 KiB gather, or on
 * flush().
 */
#include "platform/buffered_output_sink.h"

namespace teldup {
namespace {

constexpr size_t kFlushAt = 64 * 1024;

}  // namespace

void BufferedOutputSink::write(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= kFlushAt) flush();
}

void BufferedOutputSink::flush() {
  size_t done = 0;
  // After fail(), whatever is left is dropped unwritten.
  while (failure_.empty() && done < buffer_.size()) {
    done += write_some(std::string_view(buffer_).substr(done));
  }
  buffer_.clear();
}

}  // namespace teldup
