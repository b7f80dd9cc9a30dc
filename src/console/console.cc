/*
 * Tracks the cursor column itself and turns prints, line ends and column moves into device calls,
 * wrapping text at 80 columns.
 */
#include "console/console.h"

#include <charconv>

namespace teldup {

void Console::clear() {
  device_.clear();
  column_ = 1;
}

void Console::new_row() {
  device_.end_row();
  column_ = 1;
}

void Console::print(std::string_view text) {
  if (text.empty()) return;
  const int columns_left = kWidth + 1 - column_;
  // At column 71 with 11 bytes only 10 columns are left, so the text moves whole to a new row; at
  // column 81 nothing is left and any text starts a new row.
  if (static_cast<int>(text.size()) > columns_left && column_ != 1) new_row();
  while (!text.empty()) {
    if (column_ > kWidth) new_row();
    const size_t room = static_cast<size_t>(kWidth + 1 - column_);
    const std::string_view piece = text.substr(0, room);
    device_.put_text(column_, piece);
    column_ += static_cast<int>(piece.size());
    text.remove_prefix(piece.size());
  }
}

void Console::print_line(std::string_view text) {
  print(text);
  end_line();
}

void Console::end_line() { new_row(); }

void Console::move_to_column(int column) {
  if (column_ > kWidth) {
    // The cursor stands past a filled row: it moves onto the next row first.
    new_row();
  }
  column_ = column;
}

std::string Console::number_text(int64_t number) {
  // Holds the sign place or minus, up to 19 digits and the trailing blank; to_chars stops one byte
  // short to keep room for that blank.
  char digits[24];
  char* start = digits;
  if (number >= 0) *start++ = ' ';
  char* end = std::to_chars(start, digits + sizeof digits - 1, number).ptr;
  *end++ = ' ';
  return std::string(digits, end);
}

}  // namespace teldup
