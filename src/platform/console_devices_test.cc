#include <gtest/gtest.h>

#include "platform/terminal_console_device.h"
#include "platform/transcript_console_device.h"

namespace teldup {
namespace {

class TerminalConsoleDeviceTest : public ::testing::Test {
 protected:
  StringSink sink_;
  int64_t now_ = 1000;
  TerminalConsoleDevice device_{sink_, [this] { return now_; }};
};

TEST_F(TerminalConsoleDeviceTest, ClearsWithEscapeSequences) {
  device_.clear();
  EXPECT_EQ("\x1b[2J\x1b[H", sink_.text);
}

TEST_F(TerminalConsoleDeviceTest, MovesAlongTheRowWithCarriageReturnAndCursorForward) {
  device_.put_text(1, "Processing user record #");
  device_.put_text(25, " 1 ");  // the cursor is there already: no move
  device_.put_text(25, " 2 ");
  device_.end_row();
  device_.put_text(1, "abc");
  device_.put_text(1, "x");  // back to column 1: CR alone
  device_.end_row();
  EXPECT_EQ("Processing user record # 1 \r\x1b[24C 2 \r\nabc\rx\r\n", sink_.text);
}

TEST_F(TerminalConsoleDeviceTest, RewritesInPlaceAreThrottledButTheFinalOneIsDrawn) {
  device_.put_text(1, "#");
  device_.put_text(2, " 1 ");
  device_.put_text(2, " 2 ");  // the first redraw: drawn
  device_.put_text(2, " 3 ");  // within 50 ms of the last redraw: held back
  now_ += 10;
  device_.put_text(2, " 4 ");  // held back, replacing " 3 "
  now_ += 45;
  device_.put_text(2, " 5 ");  // 55 ms after " 2 ": drawn
  device_.put_text(2, " 6 ");  // held back until the row ends
  device_.end_row();
  EXPECT_EQ("# 1 \r\x1b[1C 2 \r\x1b[1C 5 \r\x1b[1C 6 \r\n", sink_.text);
}

TEST_F(TerminalConsoleDeviceTest, HeldBackTextIsDrawnBeforeAnyOtherText) {
  device_.put_text(1, "#");
  device_.put_text(2, " 1 ");
  device_.put_text(2, " 2 ");
  device_.put_text(2, " 3 ");
  device_.put_text(5, ".");
  EXPECT_EQ("# 1 \r\x1b[1C 2 \r\x1b[1C 3 .", sink_.text);
}

TEST_F(TerminalConsoleDeviceTest, FlushDrawsHeldBackTextAndFlushesTheSink) {
  device_.put_text(1, "#");
  device_.put_text(2, " 1 ");
  device_.put_text(2, " 2 ");
  device_.put_text(2, " 3 ");
  const int flushes = sink_.flush_count;
  device_.flush();
  EXPECT_EQ("# 1 \r\x1b[1C 2 \r\x1b[1C 3 ", sink_.text);
  EXPECT_GT(sink_.flush_count, flushes);
}

TEST(TranscriptConsoleDevice, WritesOnlyFinishedRowsAndNoEscapes) {
  StringSink sink;
  TranscriptConsoleDevice device(sink);
  device.clear();
  device.put_text(1, "Processing user record #");
  device.put_text(25, " 9 ");
  EXPECT_EQ("", sink.text);
  device.put_text(25, " 10 ");
  device.end_row();
  device.put_text(3, "x ");  // columns skipped over read as blanks; trailing blank kept
  device.end_row();
  EXPECT_EQ("Processing user record # 10 \n  x \n", sink.text);
}

}  // namespace
}  // namespace teldup
