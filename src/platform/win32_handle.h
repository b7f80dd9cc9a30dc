#pragma once

#include <windows.h>

#include <utility>

namespace teldup {

// An open handle, closed when the object goes away.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { reset(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  // Some functions fail with INVALID_HANDLE_VALUE, others with nullptr.
  bool is_open() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  HANDLE get() const { return handle_; }
  HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }
  // Closes the handle held, and holds `handle` from now on.
  void reset(HANDLE handle = INVALID_HANDLE_VALUE) {
    if (is_open()) ::CloseHandle(handle_);
    handle_ = handle;
  }

 private:
  HANDLE handle_;
};

}  // namespace teldup
