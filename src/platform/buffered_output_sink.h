#pragma once

#include <string>
#include <string_view>

#include "platform/output_sink.h"

namespace teldup {

// An output sink that holds what is written until flush(), or until 64 KiB
// have gathered, and then hands it to the system piece by piece. Once a
// write has failed, nothing more is written: what could not be shown cannot
// be shown later either. Each platform supplies the system's write, and
// flushes in its own destructor: a base destructor no longer reaches it.
class BufferedOutputSink : public OutputSink {
 public:
  void write(std::string_view bytes) override;
  void flush() override;
  const std::string& failure() const override { return failure_; }

 protected:
  // Hands the start of `bytes` to the system and returns how many bytes it
  // took. A failure, or a write that takes nothing, calls fail() with the
  // system's words; until then flush() calls again with what is left.
  virtual size_t write_some(std::string_view bytes) = 0;
  void fail(std::string reason) { failure_ = std::move(reason); }

 private:
  std::string buffer_;
  std::string failure_;
};

}  // namespace teldup
