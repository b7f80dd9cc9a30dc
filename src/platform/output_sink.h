#pragma once

#include <string>
#include <string_view>

namespace teldup {

// A byte stream the console writes to (standard output, or a string in tests).
class OutputSink {
 public:
  virtual ~OutputSink() = default;
  // Queues `bytes` for output; may hold them until flush().
  virtual void write(std::string_view bytes) = 0;
  // Hands everything queued to the operating system.
  virtual void flush() = 0;
};

// Collects everything written, for tests.
class StringSink : public OutputSink {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  void flush() override { ++flush_count; }
  std::string text;
  int flush_count = 0;
};

}  // namespace teldup
