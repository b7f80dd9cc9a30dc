#pragma once

#include <string>

#include "console/console_device.h"
#include "platform/output_sink.h"

namespace teldup {

// The console when standard output is not a terminal: a plain transcript.
// The current row is kept in memory and written, with a LF, when it ends, so
// a count rewritten in place shows only its final state. No escape sequence
// is ever written.
class TranscriptConsoleDevice : public ConsoleDevice {
 public:
  explicit TranscriptConsoleDevice(OutputSink& sink) : sink_(sink) {}

  void clear() override;
  void put_text(int column, std::string_view text) override;
  void end_row() override;
  // Writes the part of the row not written yet, without a LF.
  void flush() override;
  const std::string& output_failure() const override { return sink_.failure(); }

 private:
  OutputSink& sink_;
  std::string row_;
  size_t written_ = 0;  // bytes of row_ already written by flush()
};

}  // namespace teldup
