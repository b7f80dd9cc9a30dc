#pragma once

#include <string>

#include "platform/output_sink.h"

namespace teldup {

// Writes to a file descriptor (standard output), buffered until flush().
class PosixOutputSink : public OutputSink {
 public:
  explicit PosixOutputSink(int descriptor) : descriptor_(descriptor) {}
  ~PosixOutputSink() override { flush(); }

  void write(std::string_view bytes) override;
  void flush() override;

  // Once a write has failed, nothing more is written: what could not be
  // shown cannot be shown later either.
  const std::string& failure() const override { return failure_; }

  // True when the descriptor is a terminal.
  bool is_terminal() const;

 private:
  int descriptor_;
  std::string buffer_;
  std::string failure_;
};

}  // namespace teldup
