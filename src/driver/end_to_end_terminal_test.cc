// Runs of the real teldup with its standard output on a terminal: the
// terminal's escape sequences are written only when TERM names a type other
// than "dumb"; otherwise the output is the plain transcript of a pipe.

#include <gtest/gtest.h>

#include <string>

#include "testing/end_to_end_fixture.h"

namespace teldup {
namespace {

class EndToEndTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.write("TELDUP.CFG",
                  config_file({"USERS", "LISTING.TXT", "REPORT.TXT", "303", "S", "N"}));
    folder_.write("USERS", "");
  }

  ProgramResult run_on_terminal(const std::string& term_setting,
                                const std::vector<std::string>& arguments = {}) {
    return run_program_on_terminal(built_program("teldup"), arguments, folder_.path(),
                                   {"COMSPEC", term_setting});
  }

  TempDirectory folder_;
};

TEST_F(EndToEndTerminalTest, KnownTerminalTypeGetsEscapeSequences) {
  const ProgramResult result = run_on_terminal("TERM=xterm");
  EXPECT_EQ(0u, result.output.rfind("\x1b[2J\x1b[H", 0)) << result.output;
  EXPECT_EQ(0, result.status);
}

TEST_F(EndToEndTerminalTest, DumbOrUnsetTerminalTypeGetsThePlainTranscript) {
  const std::string plain = run_teldup(folder_).output;
  ASSERT_EQ(std::string::npos, plain.find('\x1b'));
  for (const char* term_setting : {"TERM=dumb", "TERM"}) {
    SCOPED_TRACE(term_setting);
    const ProgramResult result = run_on_terminal(term_setting);
    EXPECT_EQ(plain, result.output);
    EXPECT_EQ(0, result.status);
  }
}

TEST_F(EndToEndTerminalTest, HelpOnATerminalClearsNothing) {
  const ProgramResult result = run_on_terminal("TERM=xterm", {"--help"});
  EXPECT_EQ(0u, result.output.rfind("Usage: teldup\n", 0)) << result.output;
  EXPECT_EQ(std::string::npos, result.output.find('\x1b'));
  EXPECT_EQ(0, result.status);
}

}  // namespace
}  // namespace teldup
