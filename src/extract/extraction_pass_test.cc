/*
 * Tests the extraction pass against a fake file system. A USERS file is built from fixed-width
 * 400-byte records, the pass is run, and REPORT.$$$ is compared byte for byte with the expected
 * 80-byte listing lines. The console transcript is also checked, and so is the USERS file, which
 * must be unchanged. Further cases cover an empty file, a partial last record, a stale work file,
 * and caller-ID positions in the comment. The rest cover paths that would overwrite USERS,
 * injected open, write and close failures, and a break requested before the first record.
 */
#include "extract/extraction_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/run_error_assertions.h"
#include "testing/test_run_context.h"
#include "testing/user_record_fixture.h"

namespace teldup {
namespace {

// Three users, spelled out field by field.
std::string fixture_users() {
  // The fields add up to 400 bytes (183 plus the final 217). The business phone is blank, so it
  // keys as BLANK NUMB. The comment holds "CI:", then "555-0123    " in positions 4-15, ";" in 16,
  // and "612 555 0199" in 17-28. The password NULs and the 0x01 show that its bytes are copied
  // unchanged into bob_rest.
  const std::string bob = std::string("BOB BAKER                ")      // 0 name
                          + ignored(24)                                 // 25 city
                          + std::string("BBS\0\0\0\0\0\0\0\0\x01", 12)  // 49 password, filler
                          + "             "                             // 61 business phone, blank
                          + "612/555-0199 "                             // 74 home phone
                          + "881130"                                    // 87 date
                          + ignored(14)                                 // 93
                          + "\xff"                                      // 107 security 255
                          + ignored(45)                                 // 108
                          + "CI:555-0123    ;612 555 0199  "            // 153 comment, two IDs
                          + ignored(217);                               // 183
  // The lower-case "ci:" is not the marker, so Carol gets only her two phone lines; her letters
  // survive normalising because only length decides the key.
  const std::string carol = std::string("CAROL CHEN               ")    // 0 name
                            + ignored(24)                               // 25 city
                            + "SWORDFISH   "                            // 49 password
                            + "555-WXYZ     "                           // 61 business phone
                            + "555-WXYZ     "                           // 74 home phone
                            + "990704"                                  // 87 date
                            + ignored(14)                               // 93
                            + std::string(1, '\0')                      // 107 security 0
                            + ignored(45)                               // 108
                            + "ci:555-0123                   "          // 153 comment, lower case
                            + ignored(217);                             // 183
  // The order in the file decides the order of lines in the work file: Alice, Bob, Carol.
  return alice_record() + bob + carol;
}

// The work file for the fixture with local area code 303, line by line.
std::string fixture_work_file() {
  // Each expected line is a 30-character name and security prefix, a 26-character key and tag
  // field, then 24 characters of password, date and CRLF: 30 + 26 + 24 = 80. The record date
  // 881130 appears as 11-30-88.
  const std::string alice = "ALICE ANDERSON           10   ";
  const std::string alice_rest = "SWORDFISH     02-15-93\r\n";
  const std::string bob = "BOB BAKER                255  ";
  // The length 14 is given because the literal holds NULs; without it the string would end at the
  // first NUL.
  const std::string bob_rest = std::string("BBS\0\0\0\0\0\0\0\0\x01  ", 14) + "11-30-88\r\n";
  const std::string carol = "CAROL CHEN               0    ";
  const std::string carol_rest = "SWORDFISH     07-04-99\r\n";
  // For each user the lines are the business phone, the home phone, then caller IDs in comment
  // order; Alice's (303)555-0123 loses its area code because 303 is the local code.
  return alice + "    555 0123 - BUS        " + alice_rest +  // (303)555-0123, own area
         alice + "    555 0188 - HOM        " + alice_rest +  // "  555-0188   "
         bob + "BLANK NUMB   - BUS        " + bob_rest +      // blank business phone
         bob + "612 555 0199 - HOM        " + bob_rest +      // 612/555-0199
         bob + "    555 0123 - ID         " + bob_rest +      // comment positions 4-15
         bob + "612 555 0199 - ID         " + bob_rest +      // comment positions 17-28
         carol + "    555 WXYZ - BUS        " + carol_rest +  // letters stay
         carol + "    555 WXYZ - HOM        " + carol_rest;   // "ci:" is no marker
}

class ExtractionPassTest : public ::testing::Test {
 protected:
  // Local area code 303 makes keys beginning 303 lose that prefix, which the expected lines depend
  // on.
  ExtractionPassTest() {
    config_.users_file = "USERS";
    config_.listing_file = "LISTING.TXT";
    config_.report_file = "REPORT.TXT";
    config_.local_area_code = "303";
  }

  // Runs the pass on a USERS file holding `users`; returns REPORT.$$$.
  std::string extract(const std::string& users) {
    // After the pass, USERS is checked for byte-for-byte equality with what was added, since the
    // pass must never write it.
    run_.files.add_file("USERS", users);
    run_extraction_pass(run_.context, config_);
    EXPECT_EQ(users, run_.files.contents("USERS"));
    return run_.files.contents("REPORT.$$$");
  }

  // Gives the RunError number the pass raised, or no value when it finished.
  std::optional<ErrorNumber> failure_of_pass() {
    return run_error_of([&] { run_extraction_pass(run_.context, config_); });
  }

  RunConfig config_;
  TestRun run_;
};

TEST_F(ExtractionPassTest, WritesTwoToFourLinesPerUserInRecordOrder) {
  EXPECT_EQ(fixture_work_file(), extract(fixture_users()));
  // The count is rewritten at column 25 after the label, so the row ends showing only the last
  // record number, 3.
  EXPECT_EQ("Processing user record # 3 \n", run_.transcript());
}

TEST_F(ExtractionPassTest, EmptyUsersFileGivesEmptyWorkFile) {
  // With zero records the work file is still created empty, and the label prints with no number.
  EXPECT_EQ("", extract(""));
  EXPECT_TRUE(run_.files.exists("REPORT.$$$"));
  EXPECT_EQ("Processing user record #\n", run_.transcript());
}

TEST_F(ExtractionPassTest, TrailingPartialRecordIsIgnored) {
  // 1000 bytes hold two whole 400-byte records and 200 bytes of a third, which is not counted.
  // Alice's 2 lines and Bob's 4 make 6 lines of 80.
  const std::string two_records = fixture_users().substr(0, 1000);
  EXPECT_EQ(fixture_work_file().substr(0, 6 * 80), extract(two_records));
  EXPECT_EQ("Processing user record # 2 \n", run_.transcript());
}

TEST_F(ExtractionPassTest, StaleWorkFileIsReplacedNotExtended) {
  // A 2000-byte stale file with mode 0640 must be truncated: the result is exactly the fixture's
  // lines, not the fixture's lines after the old bytes.
  run_.files.add_file("REPORT.$$$", std::string(2000, 'x'), 0640);
  EXPECT_EQ(fixture_work_file(), extract(fixture_users()));
}

TEST_F(ExtractionPassTest, CallerIdNumbersAreTakenByPosition) {
  const struct {
    const char* comment;
    std::vector<std::string> caller_id_fields;  // columns 31-56 of the lines after the two phones
  } kComments[] = {
      {"CI:555-0123", {"    555 0123 - ID         "}},
      // Positions 4-15 hold "(303)555-012"; position 16 holds "3", not ";".
      {"CI:(303)555-0123;612-555-0199", {"INVALID NUMB - ID         "}},
      {"CI:", {"BLANK NUMB   - ID         "}},
      {"CI:555-0123    ;", {"    555 0123 - ID         ", "BLANK NUMB   - ID         "}},
      {"CI:3035550123  ;  5550199", {"    555 0123 - ID         ", "    555 0199 - ID         "}},
      {"ci:555-0123", {}},
      {" CI:555-0123", {}},
      {"Ci:555-0123", {}},
      {"", {}},
  };
  // Each row replaces Alice's comment only, so her two phone lines come first and any caller-ID
  // lines follow.
  for (const auto& row : kComments) {
    SCOPED_TRACE(row.comment);
    TestRun run;
    run.files.add_file("USERS", with_field(alice_record(), record_layout::kComment, row.comment));
    run_extraction_pass(run.context, config_);
    const std::string work_file = run.files.contents("REPORT.$$$");
    // Each user yields two phone lines plus one line for each caller ID. For "CI:3035550123  ;
    // 5550199", positions 4-15 give "3035550123  ", which keys as "    555 0123" once 303 is
    // dropped.
    ASSERT_EQ((2 + row.caller_id_fields.size()) * 80, work_file.size());
    for (size_t i = 0; i < row.caller_id_fields.size(); ++i) {
      // Offset (2 + i) * 80 + 30 skips the phone lines and the 30-character prefix to reach the
      // 26-character key and tag field.
      EXPECT_EQ(row.caller_id_fields[i], work_file.substr((2 + i) * 80 + 30, 26));
    }
  }
}

// The USERS file is opened before the work file is created and before the label prints, so a
// missing USERS file leaves no file and an empty transcript.
TEST_F(ExtractionPassTest, MissingUsersFileFailsBeforeAnythingIsWritten) {
  EXPECT_EQ(ErrorNumber::kFileNotFound, failure_of_pass());
  EXPECT_FALSE(run_.files.exists("USERS"));
  EXPECT_FALSE(run_.files.exists("REPORT.$$$"));
  EXPECT_EQ("", run_.transcript());
}

// Nothing is written when the USERS file would be overwritten by this run.
TEST_F(ExtractionPassTest, FilesThatWouldOverwriteTheUsersFileAreRefused) {
  // The first two rows name a work file as USERS, and the third names USERS as the listing; each
  // must be refused before any file is created.
  const struct {
    const char* users;
    const char* listing;
  } kClashes[] = {{"REPORT.$$$", "LISTING.TXT"}, {"REPORT.$$1", "LISTING.TXT"}, {"USERS", "USERS"}};
  for (const auto& row : kClashes) {
    SCOPED_TRACE(std::string(row.users) + " / " + row.listing);
    TestRun run;
    run.files.add_file(row.users, fixture_users());
    config_.users_file = row.users;
    config_.listing_file = row.listing;
    EXPECT_RUN_ERROR(ErrorNumber::kBadFileName, run_extraction_pass(run.context, config_));
    // Only the USERS file exists afterwards, so no work file was created before the refusal.
    EXPECT_EQ(std::vector<std::string>{row.users}, run.files.file_names());
    EXPECT_EQ(fixture_users(), run.files.contents(row.users));
    EXPECT_EQ("", run.transcript());
  }
}

// The failure is injected on the work file for each operation, and the pass must raise that same
// number unchanged.
TEST_F(ExtractionPassTest, WorkFileFailuresAreRaised) {
  const struct {
    FileOperation operation;
    ErrorNumber number;
  } kFailures[] = {
      {FileOperation::kOpen, ErrorNumber::kPathFileAccessError},
      {FileOperation::kWrite, ErrorNumber::kDiskFull},
      {FileOperation::kClose, ErrorNumber::kDeviceIoError},
  };
  for (const auto& row : kFailures) {
    TestRun run;
    run.files.add_file("USERS", fixture_users());
    run.files.fail_on("REPORT.$$$", row.operation, row.number);
    EXPECT_RUN_ERROR(row.number, run_extraction_pass(run.context, config_));
    EXPECT_EQ(fixture_users(), run.files.contents("USERS"));
  }
}

// The USERS close fails only after the work file has been fully written and closed, so its
// contents are still complete.
TEST_F(ExtractionPassTest, UsersFileCloseFailureIsRaised) {
  run_.files.add_file("USERS", fixture_users());
  run_.files.fail_on("USERS", FileOperation::kClose, ErrorNumber::kDeviceIoError);
  EXPECT_EQ(ErrorNumber::kDeviceIoError, failure_of_pass());
  EXPECT_EQ(fixture_work_file(), run_.files.contents("REPORT.$$$"));
}

// The break is checked at the start of each record, after the work file has been created, so
// REPORT.$$$ exists even though no record was read.
TEST_F(ExtractionPassTest, BreakStopsAtARecordBoundary) {
  run_.files.add_file("USERS", fixture_users());
  run_.break_signal.is_requested = true;
  EXPECT_THROW(run_extraction_pass(run_.context, config_), BreakRequested);
  EXPECT_TRUE(run_.files.exists("REPORT.$$$"));
  EXPECT_EQ(fixture_users(), run_.files.contents("USERS"));
}

}  // namespace
}  // namespace teldup
