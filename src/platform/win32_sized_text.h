#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace teldup {

// The text that a Win32 function such as GetEnvironmentVariableA writes
// into a buffer of the caller's. Such a function answers with the length it
// wrote when the text fits, with the size it needs when it does not, and
// with 0 when it fails; the buffer, `first_size` bytes to begin with, grows
// to the size asked for until the text fits. Nothing when the function
// fails.
inline std::optional<std::string> sized_text(
    size_t first_size, const std::function<DWORD(char* buffer, DWORD size)>& fill) {
  std::string text(first_size, '\0');
  for (;;) {
    const DWORD length = fill(text.data(), static_cast<DWORD>(text.size()));
    if (length == 0) return std::nullopt;
    const bool fits = length < text.size();
    text.resize(length);
    if (fits) return text;
  }
}

}  // namespace teldup
