#pragma once

#include <windows.h>

#include <string>

#include "platform/output_sink.h"

namespace teldup {

// Writes to a standard handle (standard output or standard error) with
// WriteFile, bytes as they are, buffered until flush().
class Win32OutputSink : public OutputSink {
 public:
  explicit Win32OutputSink(DWORD standard_handle) : handle_(::GetStdHandle(standard_handle)) {}
  ~Win32OutputSink() override { flush(); }

  void write(std::string_view bytes) override;
  void flush() override;

  // Once a write has failed, nothing more is written: what could not be
  // shown cannot be shown later either.
  const std::string& failure() const override { return failure_; }

  HANDLE handle() const { return handle_; }

 private:
  HANDLE handle_;
  std::string buffer_;
  std::string failure_;
};

}  // namespace teldup
