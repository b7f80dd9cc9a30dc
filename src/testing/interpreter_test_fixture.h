#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "errors/run_error.h"
#include "sort/system_command_interpreter.h"
#include "testing/recorded_console.h"
#include "testing/run_error_assertions.h"
#include "testing/test_run_context.h"

namespace teldup {

// The real command interpreter on a file system and a process launcher of
// the test's choice, with a recorded console.
template <typename Files, typename Launcher>
class InterpreterTestFixture : public ::testing::Test {
 protected:
  // The error number `text` raises; 0 when it succeeds.
  int error_of(const std::string& text) {
    const std::optional<ErrorNumber> number = run_error_of([&] { interpreter_.run_command(text); });
    return number ? static_cast<int>(*number) : 0;
  }

  std::string console_text() { return recorded_.transcript(); }

  Files files_;
  RecordedConsole recorded_;
  Launcher launcher_;
  ManualBreakSignal break_signal_;
  SystemCommandInterpreter interpreter_{files_, recorded_.console, launcher_, break_signal_};
};

}  // namespace teldup
