/*
 * Writes one chunk of buffered bytes to the standard handle and reports a failed write through
 * fail().
 */
#include "platform/win32_output_sink.h"

#include <algorithm>

#include "platform/win32_error.h"

namespace teldup {

size_t Win32OutputSink::write_some(std::string_view bytes) {
  // Caps each write at 1 << 20 bytes, so the cast to DWORD never truncates.
  const DWORD wanted = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1 << 20));
  DWORD put = 0;
  if (!::WriteFile(handle_, bytes.data(), wanted, &put, nullptr)) {
    fail(win32_error_text(::GetLastError()));
  } else if (put == 0) {
    fail(win32_error_text(ERROR_DISK_FULL));
  }
  return put;
}

}  // namespace teldup
