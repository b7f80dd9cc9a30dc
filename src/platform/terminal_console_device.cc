/*
 * Draws console text on a terminal and throttles rows rewritten in place. put_text draws at once
 * unless it moves backwards within kRedrawMilliseconds of the last backward redraw. In that case
 * the text is held as pending and is drawn by the next put_text at another column, by end_row or
 * by flush. drawn_column_ tracks the cursor, so a cursor move is written only when the column
 * changes.
 */
#include "platform/terminal_console_device.h"

#include <chrono>

namespace teldup {

int64_t monotonic_milliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void EscapeSequenceControls::clear_window() { sink_.write("\x1b[2J\x1b[H"); }

void EscapeSequenceControls::move_to_column(int column) {
  sink_.write("\r");
  // Column 1 needs only the CR; column 5, for instance, writes CR and then ESC[4C, four steps to
  // the right.
  if (column > 1) sink_.write("\x1b[" + std::to_string(column - 1) + "C");
}

TerminalConsoleDevice::TerminalConsoleDevice(OutputSink& sink, Clock clock)
    : TerminalConsoleDevice(sink, std::make_unique<EscapeSequenceControls>(sink),
                            std::move(clock)) {}

TerminalConsoleDevice::TerminalConsoleDevice(OutputSink& sink,
                                             std::unique_ptr<CursorControls> controls, Clock clock)
    : sink_(sink), controls_(std::move(controls)), clock_(std::move(clock)) {}

void TerminalConsoleDevice::clear() {
  has_pending_ = false;
  controls_->clear_window();
  drawn_column_ = 1;
}

void TerminalConsoleDevice::put_text(int column, std::string_view text) {
  // Held-back text is only ever replaced by newer text at its own column.
  if (has_pending_ && column != pending_column_) draw_pending();
  // Only a backward move, a rewrite in place, is throttled; text that goes on further right is
  // always drawn.
  if (column < drawn_column_) {
    const int64_t now = clock_();
    if (now - last_redraw_ < kRedrawMilliseconds) {
      has_pending_ = true;
      pending_column_ = column;
      pending_text_.assign(text);
      return;
    }
    last_redraw_ = now;
  }
  has_pending_ = false;
  draw(column, text);
  flush_if_due();
}

void TerminalConsoleDevice::draw_pending() {
  has_pending_ = false;
  last_redraw_ = clock_();
  draw(pending_column_, pending_text_);
}

void TerminalConsoleDevice::draw(int column, std::string_view text) {
  if (column != drawn_column_) controls_->move_to_column(column);
  sink_.write(text);
  // The cursor ends just past the text: 7 bytes drawn at column 3 leave it at column 10.
  drawn_column_ = column + static_cast<int>(text.size());
}

void TerminalConsoleDevice::flush_if_due() {
  const int64_t now = clock_();
  if (now - last_flush_ < kRedrawMilliseconds) return;
  last_flush_ = now;
  sink_.flush();
}

void TerminalConsoleDevice::end_row() {
  if (has_pending_) draw_pending();
  sink_.write("\r\n");
  drawn_column_ = 1;
  last_flush_ = clock_();
  sink_.flush();
}

void TerminalConsoleDevice::flush() {
  if (has_pending_) draw_pending();
  last_flush_ = clock_();
  sink_.flush();
}

}  // namespace teldup
