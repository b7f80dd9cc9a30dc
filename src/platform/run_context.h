#pragma once

#include "console/console.h"
#include "errors/run_error.h"
#include "platform/break_signal.h"
#include "platform/command_interpreter.h"
#include "platform/file_system.h"

namespace teldup {

// What every phase of a run works with.
struct RunContext {
  FileSystem& files;
  Console& console;
  CommandInterpreter& commands;
  const BreakSignal& break_signal;

  // Called at every step boundary (a record, a line, a command): stops the
  // run when a stop has been asked for (Ctrl+Break, or the system ending the
  // program), or when the console can no longer be written.
  void check_for_break() const {
    teldup::check_for_break(break_signal);
    const std::string& console_failure = console.output_failure();
    if (!console_failure.empty()) throw ConsoleUnwritable(console_failure);
  }
};

}  // namespace teldup
