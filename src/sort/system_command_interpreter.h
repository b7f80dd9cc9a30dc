#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "platform/break_signal.h"
#include "platform/file_system.h"
#include "platform/process_launcher.h"
#include "platform/command_interpreter.h"

namespace teldup {

// The command interpreter of this platform. When COMSPEC is set and not
// empty, that program runs each command, given the arguments "/C" and the
// text. Otherwise the text is run here: it is split at blanks into words;
// COPY (in any case) is built in, and any other first word names a program,
// found as find_program() says and started with the remaining words as its
// arguments. No shell is ever involved, so no character of a configured path
// can change what runs.
class SystemCommandInterpreter : public CommandInterpreter {
 public:
  // The longest command text that can be passed on.
  static constexpr size_t kLongestCommand = 124;

  SystemCommandInterpreter(FileSystem& files, Console& console, ProcessLauncher& launcher,
                           const BreakSignal& break_signal)
      : files_(files), console_(console), launcher_(launcher), break_signal_(break_signal) {}

  // Raises RunError 5 without starting anything when `text` is longer than
  // kLongestCommand; raises RunError 5 after the command when it could not
  // be found or started, or when it ended with a non-zero exit status. A word
  // that names no program prints "Bad command or file name".
  void run_command(const std::string& text) override;

 private:
  void run_words(const std::vector<std::string>& words);
  void run_program(const std::string& program, const std::vector<std::string>& arguments);

  FileSystem& files_;
  Console& console_;
  ProcessLauncher& launcher_;
  const BreakSignal& break_signal_;
};

}  // namespace teldup
