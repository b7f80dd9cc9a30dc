#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/break_signal.h"

namespace teldup {

// Finds and starts other programs. Programs are started from an argument
// vector, never through a shell, so no character of an argument can change
// what runs.
class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;

  // True when `path` names a regular file that this user may execute.
  // Never raises.
  virtual bool is_executable_file(const std::string& path) = 0;

  // The absolute folder that holds the running executable, or "" when the
  // platform cannot tell.
  virtual std::string executable_folder() = 0;

  // The folders of the PATH environment variable, in order. Entries that are
  // empty or relative are left out: they name the current directory, or
  // depend on it, and the current directory is never searched.
  virtual std::vector<std::string> path_folders() = 0;

  // The value of the environment variable COMSPEC, or "" when it is not set.
  virtual std::string comspec() = 0;

  // Starts the program at `program` (a path, used as given) with `arguments`,
  // in the current directory and environment, sharing standard output and
  // standard error, and waits for it to end. The files the program creates
  // are readable and writable by their owner only, since what it works on
  // holds passwords. While waiting, a stop that
  // `break_signal` reports is passed on to the program once, as the same
  // kind of stop; the wait goes on until the program has ended.
  // Returns the program's exit status, which is not 0 when the program
  // failed or was stopped (and is a fixed one when its end could not be
  // observed), or nothing when the program could not be started.
  virtual std::optional<int> run(const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 const BreakSignal& break_signal) = 0;

  // Runs the command interpreter at `interpreter` on the command `text` and
  // waits for it, as run() does. The interpreter is given "/C" and the text
  // as it stands. Here they are its two arguments; where a program is given
  // one command line (Windows), that line is "<interpreter> /C <text>" with
  // the text unquoted, since the interpreter reads it as a command.
  virtual std::optional<int> run_command_interpreter(const std::string& interpreter,
                                                     const std::string& text,
                                                     const BreakSignal& break_signal) {
    return run(interpreter, {"/C", text}, break_signal);
  }
};

}  // namespace teldup
