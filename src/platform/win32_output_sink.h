#pragma once

#include <windows.h>

#include "platform/buffered_output_sink.h"

namespace teldup {

// Writes to a standard handle (standard output or standard error) with
// WriteFile, bytes as they are, buffered until flush().
class Win32OutputSink : public BufferedOutputSink {
 public:
  explicit Win32OutputSink(DWORD standard_handle) : handle_(::GetStdHandle(standard_handle)) {}
  ~Win32OutputSink() override { flush(); }

  HANDLE handle() const { return handle_; }

 protected:
  size_t write_some(std::string_view bytes) override;

 private:
  HANDLE handle_;
};

}  // namespace teldup
