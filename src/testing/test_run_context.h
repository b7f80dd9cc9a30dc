#pragma once

#include <string>
#include <vector>

#include "platform/run_context.h"
#include "testing/fake_file_system.h"
#include "testing/recorded_console.h"
#include "testing/stop_signals.h"

namespace teldup {

// Records the command texts it is given and runs nothing.
class RecordingCommandInterpreter : public CommandInterpreter {
 public:
  void run_command(const std::string& text) override { commands.push_back(text); }
  std::vector<std::string> commands;
};

// Everything a phase needs, in memory: a fake file system, a console whose
// transcript the test reads, and a command interpreter that only records.
struct TestRun {
  std::string transcript() { return recorded.transcript(); }

  FakeFileSystem files;
  RecordedConsole recorded;
  Console& console = recorded.console;
  RecordingCommandInterpreter commands;
  ManualBreakSignal break_signal;
  RunContext context{files, console, commands, break_signal};
};

}  // namespace teldup
