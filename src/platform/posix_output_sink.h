#pragma once

#include "platform/buffered_output_sink.h"

namespace teldup {

// Writes to a file descriptor (standard output), buffered until flush().
class PosixOutputSink : public BufferedOutputSink {
 public:
  explicit PosixOutputSink(int descriptor) : descriptor_(descriptor) {}
  ~PosixOutputSink() override { flush(); }

  // True when the descriptor is a terminal.
  bool is_terminal() const;

 protected:
  size_t write_some(std::string_view bytes) override;

 private:
  int descriptor_;
};

}  // namespace teldup
