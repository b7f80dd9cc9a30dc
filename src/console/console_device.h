#pragma once

#include <string>
#include <string_view>

namespace teldup {

// Where the console model's output goes: a terminal, a plain transcript, or a
// test recording. The model (Console) decides every row and column; a device
// only renders what it is told.
class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;

  // Clears the text window and puts the cursor in column 1 of the top row.
  virtual void clear() = 0;

  // Shows `text` on the current row from `column` (1–80) on. The text never
  // runs past column 80. A column left of where the last text ended means the
  // row is being rewritten in place (the progress count).
  virtual void put_text(int column, std::string_view text) = 0;

  // Ends the current row: the cursor goes to column 1 of the next row.
  virtual void end_row() = 0;

  // Makes everything put so far visible, including a row not ended yet;
  // called before another program starts and at exit.
  virtual void flush() = 0;

  // Why the output behind the device can no longer be written; empty while
  // it can.
  virtual const std::string& output_failure() const = 0;
};

}  // namespace teldup
