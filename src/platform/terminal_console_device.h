#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "console/console_device.h"
#include "platform/output_sink.h"

namespace teldup {

// Milliseconds of a clock that never goes back, for the redraw throttle.
int64_t monotonic_milliseconds();

// How the cursor of a terminal is moved.
class CursorControls {
 public:
  virtual ~CursorControls() = default;
  // Clears the text window and puts the cursor at its top left.
  virtual void clear_window() = 0;
  // Moves the cursor to `column` (1–80) of its row.
  virtual void move_to_column(int column) = 0;
};

// Escape sequences written among the text: ESC [2J ESC [H to clear, and CR
// then ESC [n C to move along the row (CR alone for column 1).
class EscapeSequenceControls : public CursorControls {
 public:
  explicit EscapeSequenceControls(OutputSink& sink) : sink_(sink) {}
  void clear_window() override;
  void move_to_column(int column) override;

 private:
  OutputSink& sink_;
};

// The console when standard output is a terminal: text is drawn where the
// model puts it, the cursor moved by escape sequences unless other controls
// are given. A row rewritten in place (the progress count) is redrawn at most
// once per kRedrawMilliseconds; the latest text is always drawn before
// anything else happens, so the final count shows. Output reaches the
// terminal at least that often too, and at every row end.
class TerminalConsoleDevice : public ConsoleDevice {
 public:
  static constexpr int64_t kRedrawMilliseconds = 50;
  using Clock = std::function<int64_t()>;  // monotonic milliseconds

  TerminalConsoleDevice(OutputSink& sink, Clock clock);
  TerminalConsoleDevice(OutputSink& sink, std::unique_ptr<CursorControls> controls, Clock clock);

  void clear() override;
  void put_text(int column, std::string_view text) override;
  void end_row() override;
  void flush() override;
  const std::string& output_failure() const override { return sink_.failure(); }

 private:
  void draw_pending();
  void draw(int column, std::string_view text);
  void flush_if_due();

  OutputSink& sink_;
  std::unique_ptr<CursorControls> controls_;
  Clock clock_;
  int drawn_column_ = 1;  // where the terminal's cursor stands
  bool has_pending_ = false;
  int pending_column_ = 1;
  std::string pending_text_;
  int64_t last_redraw_ = INT64_MIN / 2;
  int64_t last_flush_ = INT64_MIN / 2;
};

}  // namespace teldup
