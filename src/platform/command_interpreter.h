#pragma once

#include <string>

namespace teldup {

// Runs command lines the way the command interpreter would, one at a time.
class CommandInterpreter {
 public:
  virtual ~CommandInterpreter() = default;

  // Runs `text` and waits for it to end. Raises RunError with error 5
  // (Illegal function call) when the text is too long to pass, when the
  // command could not be found or started, or when it reports failure.
  virtual void run_command(const std::string& text) = 0;
};

}  // namespace teldup
