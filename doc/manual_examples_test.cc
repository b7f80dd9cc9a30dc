// The manuals' examples, run on the demo board and compared with what the
// manuals say they show: the sample run of teldup(1) and of the README, the
// append example, the grep example, the line on standard error and the
// configuration example. The
// manuals are written by hand; these tests keep them true to the program.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "testing/end_to_end_fixture.h"
#include "testing/program_test_support.h"
#include "testing/test_platform.h"

namespace teldup {
namespace {

constexpr char kPosixShellExample[] = "the manual's example is a POSIX shell command";

std::string source_file(const std::string& name) {
  const std::optional<std::string> bytes = file_bytes(std::string(TELDUP_SOURCE_DIR) + "/" + name);
  if (!bytes) throw std::runtime_error("cannot read " + name);
  return *bytes;
}

// A line of a manual page as man shows it, its escapes resolved. An escape
// that this does not know fails the test rather than pass unread.
std::string as_shown(const std::string& roff_line) {
  static const std::pair<std::string, std::string> kEscapes[] = {
      {"\\-", "-"}, {"\\e", "\\"}, {"\\(aq", "'"}, {"\\(dq", "\""}, {"\\&", ""}};
  std::string shown;
  for (size_t at = 0; at < roff_line.size();) {
    if (roff_line[at] != '\\') {
      shown += roff_line[at++];
      continue;
    }
    bool known = false;
    for (const auto& [escape, text] : kEscapes) {
      if (roff_line.compare(at, escape.size(), escape) == 0) {
        shown += text;
        at += escape.size();
        known = true;
        break;
      }
    }
    if (!known) throw std::runtime_error("unknown escape in manual line: " + roff_line);
  }
  return shown;
}

// The lines, as shown, of the first example (.EX to .EE) in teldup(1) after
// the line that holds `marker`.
std::vector<std::string> manual_example_after(const std::string& marker) {
  const std::vector<std::string> page = lines_of(source_file("doc/teldup.1"));
  size_t at = 0;
  while (at < page.size() && page[at].find(marker) == std::string::npos) ++at;
  while (at < page.size() && page[at] != ".EX") ++at;
  std::vector<std::string> example;
  for (++at; at < page.size() && page[at] != ".EE"; ++at) example.push_back(as_shown(page[at]));
  if (at == page.size()) throw std::runtime_error("no example after " + marker);
  return example;
}

// The lines of the first code block in README.md after the line that holds
// `marker`.
std::vector<std::string> readme_block_after(const std::string& marker) {
  const std::vector<std::string> readme = lines_of(source_file("README.md"));
  size_t at = 0;
  while (at < readme.size() && readme[at].find(marker) == std::string::npos) ++at;
  while (at < readme.size() && readme[at].rfind("```", 0) != 0) ++at;
  std::vector<std::string> block;
  for (++at; at < readme.size() && readme[at] != "```"; ++at) block.push_back(readme[at]);
  if (at == readme.size()) throw std::runtime_error("no code block after " + marker);
  return block;
}

std::string without_trailing_blanks(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// Runs `commands`, one a line, with /bin/sh in `folder`, with the built
// teldup first on PATH and COMSPEC unset; the first command that fails ends
// the script.
ProgramResult run_shell(const TempDirectory& folder, const std::vector<std::string>& commands) {
  std::string script;
  for (const std::string& command : commands) script += command + "\n";
  const std::string teldup = built_program("teldup");
  const std::string bin_folder = teldup.substr(0, teldup.rfind('/'));
  const char* path = std::getenv("PATH");
  return run_program("/bin/sh", {"-ec", script}, folder.path(),
                     {"COMSPEC", "PATH=" + bin_folder + ":" + (path ? path : "/usr/bin:/bin")});
}

// A folder that holds a copy of the demo board, as the installed examples
// folder holds it, and what teldup printed when it was run there.
class ManualExamplesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"TELDUP.CFG", "USERS"}) {
      demo_.write(name, source_file(std::string("demo/") + name));
    }
    demo_run_ = run_teldup(demo_);
    ASSERT_EQ(0, demo_run_.status) << demo_run_.output;
  }

  TempDirectory demo_;
  ProgramResult demo_run_;
};

// A manual page cannot show a trailing blank: the rows that hold only one
// blank show as empty lines, and the record count's trailing blank is lost.
TEST_F(ManualExamplesTest, ManualPageShowsTheDemoRunRowByRow) {
  std::vector<std::string> rows;
  for (const std::string& row : lines_of(demo_run_.output)) {
    rows.push_back(without_trailing_blanks(row));
  }
  EXPECT_EQ(manual_example_after(".SH CONSOLE OUTPUT"), rows);
}

TEST_F(ManualExamplesTest, ReadmeShowsTheDemoRunExactly) {
  EXPECT_EQ(readme_block_after("The run on the demo board:"), lines_of(demo_run_.output));
}

// The append example keeps the demo board's area code, so the numbers of the
// appended listing give the same keys again and the weeding pass drops them.
TEST_F(ManualExamplesTest, AppendExampleWritesTheSameListingAndReportAgain) {
  if (!runs_on_posix()) GTEST_SKIP() << kPosixShellExample;
  const std::string first_listing = demo_.read("LISTING.TXT");
  const std::string first_report = demo_.read("REPORT.TXT");
  const ProgramResult result = run_shell(demo_, manual_example_after("append it to the next run"));
  ASSERT_EQ(0, result.status) << result.output;
  EXPECT_NE(std::string::npos, result.output.find("\nUsing sort program:      QSORT\n"));
  EXPECT_EQ(config_file({"USERS", "LISTING.TXT", "REPORT.TXT", "303", "Q", "Y", "OLD.LST"}),
            demo_.read("TELDUP.CFG"));
  EXPECT_EQ(first_listing, demo_.read("LISTING.TXT"));
  EXPECT_EQ(first_report, demo_.read("REPORT.TXT"));
}

TEST_F(ManualExamplesTest, GrepExampleFindsLinesThatHoldNulBytes) {
  if (!runs_on_posix()) GTEST_SKIP() << kPosixShellExample;
  const ProgramResult result = run_shell(demo_, manual_example_after("Find a user's lines"));
  ASSERT_EQ(0, result.status) << result.output;
  EXPECT_NE(std::string::npos, result.output.find("EVANS"));
  EXPECT_NE(std::string::npos, result.output.find('\0'));
  EXPECT_EQ(std::string::npos, result.output.find("binary file matches"));
}

TEST(ManualDiagnosticsExampleTest, FailedRunWritesTheLineShownOnStandardError) {
  if (!runs_on_posix()) {
    GTEST_SKIP() << "the manual shows the POSIX system's reason; Windows words it its own way";
  }
  TempDirectory folder;
  folder.write("TELDUP.CFG",
               config_file({"PCB/USERS", "LISTING.TXT", "REPORT.TXT", "303", "S", "N"}));
  const std::vector<std::string> example =
      manual_example_after("writes one line to standard error");
  ASSERT_EQ(1u, example.size());
  const ProgramResult result = run_teldup(folder);
  EXPECT_EQ(1, result.status);
  EXPECT_EQ(example.front() + "\n", result.errors);
}

TEST(ManualConfigurationExampleTest, PrintfCommandWritesTheExampleFile) {
  if (!runs_on_posix()) GTEST_SKIP() << kPosixShellExample;
  TempDirectory folder;
  const ProgramResult result =
      run_shell(folder, manual_example_after("Such a file can be written"));
  ASSERT_EQ(0, result.status) << result.output;
  EXPECT_EQ(config_file(manual_example_after("An example to adapt")), folder.read("TELDUP.CFG"));
}

}  // namespace
}  // namespace teldup
