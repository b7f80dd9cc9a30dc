#include "platform/win32_output_sink.h"

#include <algorithm>

#include "platform/win32_error.h"

namespace teldup {

void Win32OutputSink::write(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= 64 * 1024) flush();
}

void Win32OutputSink::flush() {
  size_t done = 0;
  while (failure_.empty() && done < buffer_.size()) {
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(buffer_.size() - done, 1 << 20));
    DWORD put = 0;
    if (!::WriteFile(handle_, buffer_.data() + done, wanted, &put, nullptr)) {
      failure_ = win32_error_text(::GetLastError());
    } else if (put == 0) {
      failure_ = win32_error_text(ERROR_DISK_FULL);
    }
    done += put;
  }
  buffer_.clear();
}

}  // namespace teldup
