// Runs of the real teldup with arguments, in a folder that holds a complete
// board: a lone --help or --version prints its text and touches no file; any
// other arguments are ignored and the run goes on as without them.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "testing/end_to_end_fixture.h"

namespace teldup {
namespace {

// A board of two users who share a business number and have no home number,
// its TELDUP.CFG, and the listing and report of an earlier run.
void write_board(const TempDirectory& folder) {
  folder.write("TELDUP.CFG", config_file({"USERS", "LISTING.TXT", "REPORT.TXT", "303", "S", "N"}));
  folder.write("USERS", users_file({{"ANN ARBOR", "ELM", "555-0101", "", "950101", 10, ""},
                                    {"BOB BAKER", "OAK", "303-555-0101", "", "950202", 20, ""}}));
  folder.write("LISTING.TXT", "the listing of an earlier run\r\n");
  folder.write("REPORT.TXT", "the report of an earlier run\r\n");
}

// Every file in `folder` with its bytes.
std::map<std::string, std::string> files_in(const TempDirectory& folder) {
  std::map<std::string, std::string> files;
  for (const std::string& name : file_names_in(folder)) files[name] = folder.read(name);
  return files;
}

ProgramResult run_teldup_with(const TempDirectory& folder,
                              const std::vector<std::string>& arguments) {
  return run_program(built_program("teldup"), arguments, folder.path(), {"COMSPEC"});
}

TEST(EndToEndArgumentsTest, VersionPrintsTheBannersVersionAndTouchesNoFile) {
  TempDirectory folder;
  write_board(folder);
  const auto before = files_in(folder);
  const ProgramResult result = run_teldup_with(folder, {"--version"});
  EXPECT_EQ("teldup 1.8\n", result.output);
  EXPECT_EQ(0, result.status);
  EXPECT_EQ(before, files_in(folder));
}

TEST(EndToEndArgumentsTest, HelpPrintsTheUsageAndTouchesNoFile) {
  TempDirectory folder;
  write_board(folder);
  const auto before = files_in(folder);
  const ProgramResult result = run_teldup_with(folder, {"--help"});
  EXPECT_EQ(0u, result.output.rfind("Usage: teldup\n", 0)) << result.output;
  EXPECT_EQ(std::string::npos, result.output.find("TELDUP - PCBoard")) << result.output;
  EXPECT_EQ(0, result.status);
  EXPECT_EQ(before, files_in(folder));
}

TEST(EndToEndArgumentsTest, OtherArgumentsAreIgnored) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help", "--version"}, {"-h"}, {"REPORT.TXT"}}) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    TempDirectory folder;
    write_board(folder);
    const ProgramResult result = run_teldup_with(folder, arguments);
    EXPECT_EQ(0, result.status);
    EXPECT_EQ(file_of({listing_line("ANN ARBOR", "10", "    555 0101 - BUS", "ELM", "01-01-95"),
                       listing_line("BOB BAKER", "20", "    555 0101 - BUS", "OAK", "02-02-95"),
                       listing_line("ANN ARBOR", "10", "BLANK NUMB   - HOM", "ELM", "01-01-95"),
                       listing_line("BOB BAKER", "20", "BLANK NUMB   - HOM", "OAK", "02-02-95")}),
              folder.read("LISTING.TXT"));
  }
}

}  // namespace
}  // namespace teldup
