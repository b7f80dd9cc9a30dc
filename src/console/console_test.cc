/*
 * Drives Console through a recording device and compares the transcript, covering number form,
 * wrapping at column 80 and rows rewritten in place.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include "testing/recorded_console.h"

namespace teldup {
namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  std::string transcript() { return recorded_.transcript(); }
  RecordedConsole recorded_;
  // Declared after recorded_, so the console it refers to already exists when this member is
  // bound.
  Console& console_ = recorded_.console;
};

TEST_F(ConsoleTest, NumberFormHasSignPlaceAndTrailingBlank) {
  EXPECT_EQ(" 57 ", Console::number_text(57));
  EXPECT_EQ(" 0 ", Console::number_text(0));
  EXPECT_EQ("-3 ", Console::number_text(-3));
}

TEST_F(ConsoleTest, TextThatExactlyFitsStaysOnTheRow) {
  console_.print(std::string(70, 'a'));
  console_.print(std::string(10, 'b'));
  console_.end_line();
  EXPECT_EQ(std::string(70, 'a') + std::string(10, 'b') + "\n", transcript());
}

TEST_F(ConsoleTest, TextOneColumnTooLongStartsANewRow) {
  console_.print(std::string(70, 'a'));
  console_.print(std::string(11, 'b'));
  console_.end_line();
  EXPECT_EQ(std::string(70, 'a') + "\n" + std::string(11, 'b') + "\n", transcript());
}

// The 80th column leaves the cursor at 81; the line end then only closes that row.
TEST_F(ConsoleTest, EndingARowFilledToColumn80AddsNoEmptyRow) {
  console_.print_line(std::string(80, 'x'));
  console_.print_line("next");
  EXPECT_EQ(std::string(80, 'x') + "\nnext\n", transcript());
}

TEST_F(ConsoleTest, FilledRowContinuesOnTheNextRow) {
  // The 81st dot finds the cursor at column 81, so it goes onto a new row.
  for (int i = 0; i < 81; ++i) console_.print(".");
  console_.end_line();
  EXPECT_EQ(std::string(80, '.') + "\n.\n", transcript());
}

TEST_F(ConsoleTest, EndingALineInColumnOneGivesAnEmptyRow) {
  console_.print_line("a");
  console_.end_line();
  console_.print_line("b");
  EXPECT_EQ("a\n\nb\n", transcript());
}

TEST_F(ConsoleTest, CountRewrittenInPlaceShowsOnlyItsFinalState) {
  console_.print("Processing user record #");
  for (int r = 1; r <= 120; ++r) {
    // The label is 24 characters, so column 25 is just after it and each number rewrites the same
    // place.
    console_.move_to_column(25);
    console_.print_number(r);
  }
  console_.end_line();
  EXPECT_EQ("Processing user record # 120 \n", transcript());
}

// flush hands the unfinished row to the sink without a line end; the later line end must not write
// it again.
TEST_F(ConsoleTest, UnfinishedRowIsWrittenWithoutLineEndOnFlushAndNotAgain) {
  console_.print("Shelling");
  console_.flush();
  EXPECT_EQ("Shelling", recorded_.sink.text);
  console_.print("...");
  console_.end_line();
  EXPECT_EQ("Shelling...\n", transcript());
}

}  // namespace
}  // namespace teldup
