/*
 * Tests the report that a fatal error prints on the console. Each case prints any earlier text
 * into a recorded console, calls report_fatal with an error number and a run stage, and compares
 * the transcript with an expected block built by the testing fixture. The first test shows how
 * error and stage together choose the block: not-found errors map to a block for the stage, and
 * other errors map to the general block carrying the error's number. The other two tests show
 * whether the headline stays on the current console row or starts a new one.
 */
#include "errors/fatal_error_handler.h"

#include <gtest/gtest.h>

#include "testing/end_to_end_fixture.h"
#include "testing/recorded_console.h"

namespace teldup {
namespace {

// Built once from the fixture's blocks, so each row below compares against the same text that
// report_fatal should produce.
const std::string kConfigNotFound = transcript({configuration_not_found_block()});
const std::string kUsersNotFound = transcript({users_file_not_found_block()});
const std::string kIncomplete = transcript({incomplete_configuration_block()});
const std::string kBadName = transcript({bad_file_name_block()});

// The general block carries the number as the rows pass it, with a blank on each side, for example
// " 53 " for kFileNotFound.
std::string general_block(std::string_view code) {
  return transcript({unspecified_error_block(code)});
}

// Printing `before` first leaves text on the current row, which the headline tests need; the
// default empty text leaves the row empty.
std::string block_for(ErrorNumber error, RunStage stage, const std::string& before = "") {
  RecordedConsole recorded;
  recorded.console.print(before);
  report_fatal(recorded.console, error, stage);
  return recorded.transcript();
}

struct BlockCase {
  ErrorNumber error;
  RunStage stage;
  std::string block;
};

TEST(FatalErrorHandler, FirstMatchingRowDecides) {
  const BlockCase cases[] = {
      {ErrorNumber::kFileNotFound, RunStage::kConfiguration, kConfigNotFound},
      {ErrorNumber::kBadFileNameOrNumber, RunStage::kConfiguration, kConfigNotFound},
      {ErrorNumber::kFileNotFound, RunStage::kUsersFile, kUsersNotFound},
      {ErrorNumber::kBadFileNameOrNumber, RunStage::kUsersFile, kUsersNotFound},
      {ErrorNumber::kInputPastEndOfFile, RunStage::kConfiguration, kIncomplete},
      {ErrorNumber::kInputPastEndOfFile, RunStage::kUsersFile, kIncomplete},
      {ErrorNumber::kBadFileName, RunStage::kConfiguration, kBadName},
      {ErrorNumber::kBadFileName, RunStage::kUsersFile, kBadName},
      // Before the stage is set, 52 and 53 take the general block.
      {ErrorNumber::kFileNotFound, RunStage::kStarting, general_block(" 53 ")},
      {ErrorNumber::kOutOfMemory, RunStage::kStarting, general_block(" 7 ")},
      {ErrorNumber::kSubscriptOutOfRange, RunStage::kUsersFile, general_block(" 9 ")},
      {ErrorNumber::kIllegalFunctionCall, RunStage::kUsersFile, general_block(" 5 ")},
      {ErrorNumber::kPathNotFound, RunStage::kUsersFile, general_block(" 76 ")},
      {ErrorNumber::kPathFileAccessError, RunStage::kConfiguration, general_block(" 75 ")},
  };
  // The trace message names the failing row by its error and stage numbers, since the expected
  // blocks alone do not show which row failed.
  for (const BlockCase& c : cases) {
    EXPECT_EQ(c.block, block_for(c.error, c.stage))
        << "error " << static_cast<int>(c.error) << " stage " << static_cast<int>(c.stage);
  }
}

// The bad-file-name headline is 34 characters long.
TEST(FatalErrorHandler, HeadlineFollowsTextOnTheRowWhenItFits) {
  // The label is 33 characters, so after it the row still has room for the headline, which follows
  // on the same row.
  const std::string label = "Beginning duplicate weeding phase";
  EXPECT_EQ(label + kBadName, block_for(ErrorNumber::kBadFileName, RunStage::kUsersFile, label));
  // 33 characters and 13 dots make 46; the name says this leaves exactly the headline's 34, the
  // last length that still fits.
  const std::string exactly_34_left = label + std::string(13, '.');
  EXPECT_EQ(exactly_34_left + kBadName,
            block_for(ErrorNumber::kBadFileName, RunStage::kUsersFile, exactly_34_left));
}

TEST(FatalErrorHandler, HeadlineStartsANewRowWhenItDoesNotFit) {
  // 33 characters and 14 dots make 47, one more than the case above, so a line break comes before
  // the block.
  const std::string only_33_left = "Beginning duplicate weeding phase" + std::string(14, '.');
  EXPECT_EQ(only_33_left + "\n" + kBadName,
            block_for(ErrorNumber::kBadFileName, RunStage::kUsersFile, only_33_left));
}

}  // namespace
}  // namespace teldup
