#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console_device.h"

namespace teldup {

// The console as an 80-column screen whose cursor column the program tracks
// itself, whatever the device behind it.
class Console {
 public:
  static constexpr int kWidth = 80;

  explicit Console(ConsoleDevice& device) : device_(device) {}

  // Clears the window; the cursor goes to column 1.
  void clear();

  // Prints `text` and leaves the cursor after it. When the text does not fit
  // in the columns left on the row and the cursor is not in column 1, a new
  // row is started first; a text longer than a row continues on the next.
  void print(std::string_view text);

  // Prints `text`, then ends the line.
  void print_line(std::string_view text);

  // Ends the line: the cursor goes to column 1 of the next row. In column 1
  // this gives an empty row, except right after a row filled to column 80.
  void end_line();

  // Moves the cursor to `column` (1–80) of the current row.
  void move_to_column(int column);

  // Prints a number in console form: " 57 ", "-3 ".
  void print_number(int64_t number) { print(number_text(number)); }

  // Makes all output visible (before another program starts, and at exit).
  void flush() { device_.flush(); }

  // Why the console can no longer be written (a closed pipe, a full disk);
  // empty while it can.
  const std::string& output_failure() const { return device_.output_failure(); }

  // The console form of a number: the sign place (a blank when not
  // negative), the digits and one trailing blank.
  static std::string number_text(int64_t number);

 private:
  void new_row();

  ConsoleDevice& device_;
  // 1–80, or 81 while a row filled up to column 80 waits for more text (which
  // continues on the next row) or for the end of the line (which adds no
  // empty row).
  int column_ = 1;
};

}  // namespace teldup
