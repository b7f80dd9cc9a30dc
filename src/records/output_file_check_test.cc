/*
 * A parameterised test runs check_output_files_apart for each row of a table of listing and report
 * names. The fake file system holds USERS, a link to it, a folder and an existing work file, and
 * each run expects RunError kBadFileName exactly when its row is marked refused.
 */
#include "records/output_file_check.h"

#include <gtest/gtest.h>

#include <ostream>

#include "errors/run_error.h"
#include "testing/fake_file_system.h"
#include "testing/run_error_assertions.h"

namespace teldup {
namespace {

// One row: the test name, both output paths, and whether the check must refuse them.
struct OutputCase {
  const char* name;
  const char* listing_file;
  const char* report_file;
  bool refused;
};

// The fake's current directory is /board. USERS exists, with a second name
// USERS.LNK; so does a stale REPORT.$$1. REPORT.$$$ and OUT.TXT do not exist.
const OutputCase kOutputCases[] = {
    {"DistinctFiles", "LIST.TXT", "REPORT.TXT", false},
    {"ListingIsUsersFile", "USERS", "REPORT.TXT", true},
    {"ReportIsUsersFileUnderAnotherName", "LIST.TXT", "USERS.LNK", true},
    {"ListingAndReportAlike", "OUT.TXT", "./OUT.TXT", true},
    {"ListingAndReportAlikeByAbsolutePath", "/board/OUT.TXT", "OUT.TXT", true},
    {"ListingAndReportAlikeThroughDotDot", "sub/../OUT.TXT", "OUT.TXT", true},
    {"ListingIsMissingWorkFile", "REPORT.$$$", "REPORT.TXT", true},
    {"ReportIsExistingWorkFile", "LIST.TXT", "REPORT.$$1", true},
    {"CaseMatters", "users", "REPORT.TXT", false},
    {"EmptyPathsLeftToTheNameCheck", "", "", false},
};

// GoogleTest names a case by its name, not by its bytes.
void PrintTo(const OutputCase& output_case, std::ostream* out) { *out << output_case.name; }

class OutputFileCheckTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(OutputFileCheckTest, RefusesAnOutputThatWouldOverwriteAnotherFile) {
  FakeFileSystem files;
  files.add_folder("sub");
  files.add_file("USERS", std::string(400, 'u'));
  files.add_link("USERS.LNK", "USERS");
  files.add_file("REPORT.$$1", "");
  RunConfig config;
  config.users_file = "USERS";
  config.listing_file = GetParam().listing_file;
  config.report_file = GetParam().report_file;
  // No refusal is expected as nullopt, so a case that raises no error must also not throw.
  const std::optional<ErrorNumber> refusal =
      GetParam().refused ? std::optional(ErrorNumber::kBadFileName) : std::nullopt;
  EXPECT_EQ(refusal, run_error_of([&] { check_output_files_apart(files, config); }));
}

// Each generated test is named by its row's name.
INSTANTIATE_TEST_SUITE_P(Outputs, OutputFileCheckTest, ::testing::ValuesIn(kOutputCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace teldup
