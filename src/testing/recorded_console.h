#pragma once

#include <string>

#include "console/console.h"
#include "platform/output_sink.h"
#include "platform/transcript_console_device.h"

namespace teldup {

// A console whose plain transcript a test reads.
struct RecordedConsole {
  // Everything printed so far, including a row not ended yet.
  std::string transcript() {
    console.flush();
    return sink.text;
  }

  StringSink sink;
  TranscriptConsoleDevice device{sink};
  Console console{device};
};

}  // namespace teldup
