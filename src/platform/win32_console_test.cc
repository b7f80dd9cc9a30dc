// The Windows console: which device a run gets, the cursor moved by the
// console functions, and Ctrl+C caught. Wine gives a program a console only
// on a terminal, so these run there (the Windows test script runs them so)
// and skip elsewhere, but for the device chosen for a pipe.

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/terminal_console_device.h"
#include "platform/transcript_console_device.h"
#include "platform/win32_break_signal.h"
#include "platform/win32_console_controls.h"

namespace teldup {
namespace {

bool has_console() {
  DWORD process;
  return ::GetConsoleProcessList(&process, 1) > 0;
}

bool standard_output_is_console() {
  DWORD mode;
  return ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

constexpr char kNoConsole[] = "no console: Wine gives one only to a program run on a terminal";

TEST(Win32ConsoleTest, ATerminalDeviceForAConsoleAndTheTranscriptForAnythingElse) {
  const std::unique_ptr<Platform> platform = make_native_platform();
  const std::unique_ptr<ConsoleDevice> device = platform->console_device();
  if (standard_output_is_console()) {
    EXPECT_NE(nullptr, dynamic_cast<TerminalConsoleDevice*>(device.get()));
  } else {
    EXPECT_NE(nullptr, dynamic_cast<TranscriptConsoleDevice*>(device.get()));
  }
}

// Writes to a console screen buffer of the test's own.
class ScreenBufferSink : public OutputSink {
 public:
  explicit ScreenBufferSink(HANDLE buffer) : buffer_(buffer) {}
  void write(std::string_view bytes) override { held_.append(bytes); }
  void flush() override {
    DWORD written = 0;
    ::WriteConsoleA(buffer_, held_.data(), static_cast<DWORD>(held_.size()), &written, nullptr);
    held_.clear();
  }

 private:
  HANDLE buffer_;
  std::string held_;
};

class Win32ConsoleControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!has_console()) GTEST_SKIP() << kNoConsole;
    buffer_ = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          CONSOLE_TEXTMODE_BUFFER, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, buffer_);
    sink_ = std::make_unique<ScreenBufferSink>(buffer_);
    controls_ = std::make_unique<Win32ConsoleControls>(*sink_, buffer_);
  }
  void TearDown() override {
    if (buffer_ != INVALID_HANDLE_VALUE) ::CloseHandle(buffer_);
  }

  // The first `width` characters of row `row` of the buffer.
  std::string row(SHORT number, DWORD width = 10) {
    std::string text(width, '\0');
    DWORD read = 0;
    ::ReadConsoleOutputCharacterA(buffer_, text.data(), width, {0, number}, &read);
    text.resize(read);
    return text;
  }

  COORD cursor() {
    CONSOLE_SCREEN_BUFFER_INFO screen = {};
    ::GetConsoleScreenBufferInfo(buffer_, &screen);
    return screen.dwCursorPosition;
  }

  HANDLE buffer_ = INVALID_HANDLE_VALUE;
  std::unique_ptr<ScreenBufferSink> sink_;
  std::unique_ptr<Win32ConsoleControls> controls_;
};

// Text held by the sink goes out before the cursor moves, so the count
// rewritten in place lands where it belongs.
TEST_F(Win32ConsoleControlsTest, MovingAlongTheRowRewritesInPlace) {
  sink_->write("Record # 9 ");
  controls_->move_to_column(9);
  sink_->write(" 10 ");
  controls_->move_to_column(1);
  sink_->write("r");
  sink_->flush();
  EXPECT_EQ("record # 10 ", row(0, 12));
  EXPECT_EQ(1, cursor().X);
  EXPECT_EQ(0, cursor().Y);
}

TEST_F(Win32ConsoleControlsTest, ClearingBlanksTheWindowAndGoesToItsTopLeft) {
  sink_->write("first\r\nsecond");
  controls_->clear_window();
  EXPECT_EQ(std::string(10, ' '), row(0));
  EXPECT_EQ(std::string(10, ' '), row(1));
  EXPECT_EQ(0, cursor().X);
  EXPECT_EQ(0, cursor().Y);
}

// A Ctrl+C sent to every program of the console is a break.
TEST(Win32BreakSignalTest, CtrlCIsABreak) {
  if (!has_console()) GTEST_SKIP() << kNoConsole;
  const Win32BreakSignal break_signal;
  ASSERT_TRUE(::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
  for (int waited = 0; waited < 100 && !break_signal.requested(); ++waited) ::Sleep(10);
  EXPECT_EQ(StopRequest::kBreak, break_signal.stop_request());
}

}  // namespace
}  // namespace teldup
