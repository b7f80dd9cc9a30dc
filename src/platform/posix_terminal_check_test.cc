/*
 * Checks is_smart_terminal against a table of terminal flags and TERM values, one expectation for
 * each case.
 */
#include "platform/posix_terminal_check.h"

#include <gtest/gtest.h>

#include <string>

namespace teldup {
namespace {

TEST(PosixTerminalCheckTest, OnlyATerminalOfAKnownTypeOtherThanDumbIsSmart) {
  const struct {
    bool is_terminal;
    const char* term;
    bool smart;
  } cases[] = {
      {true, "xterm-256color", true},
      {true, "dumb", false},
      {true, nullptr, false},  // TERM unset
      {true, "", false},
      {false, "xterm", false},
      {false, nullptr, false},
  };
  for (const auto& example : cases) {
    // The trace names the failing case, showing an unset TERM as "(unset)", since a null pointer
    // cannot be appended to a string.
    SCOPED_TRACE(std::string(example.is_terminal ? "terminal, TERM=" : "no terminal, TERM=") +
                 (example.term ? example.term : "(unset)"));
    EXPECT_EQ(example.smart, is_smart_terminal(example.is_terminal, example.term));
  }
}

}  // namespace
}  // namespace teldup
