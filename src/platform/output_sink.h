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
  // Why the output can no longer be written (a closed pipe, a full disk), in
  // the platform's words; empty while it can. Cheap enough to ask at every
  // step of a run.
  virtual const std::string& failure() const {
    static const std::string kNone;
    return kNone;
  }
};

// Collects everything written, for tests; reports `failing_with` as the
// reason it can no longer be written, when that is set.
class StringSink : public OutputSink {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  void flush() override { ++flush_count; }
  const std::string& failure() const override { return failing_with; }
  std::string text;
  int flush_count = 0;
  std::string failing_with;
};

}  // namespace teldup
