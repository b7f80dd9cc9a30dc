/*
 * Moves the cursor of a Windows console through the console functions. The sink is flushed first,
 * so text already written lands before the cursor changes.
 */
#include "platform/win32_console_controls.h"

namespace teldup {

void Win32ConsoleControls::clear_window() {
  sink_.flush();
  CONSOLE_SCREEN_BUFFER_INFO screen;
  if (!::GetConsoleScreenBufferInfo(console_, &screen)) return;
  const COORD top_left = {0, screen.srWindow.Top};
  // Counts the cells of the visible rows at the buffer's full width: 80 columns by 25 rows give
  // 2000 cells.
  const DWORD cells = static_cast<DWORD>(screen.dwSize.X) *
                      static_cast<DWORD>(screen.srWindow.Bottom - screen.srWindow.Top + 1);
  DWORD written = 0;
  ::FillConsoleOutputCharacterA(console_, ' ', cells, top_left, &written);
  ::FillConsoleOutputAttribute(console_, screen.wAttributes, cells, top_left, &written);
  ::SetConsoleCursorPosition(console_, {screen.srWindow.Left, screen.srWindow.Top});
}

void Win32ConsoleControls::move_to_column(int column) {
  sink_.flush();
  CONSOLE_SCREEN_BUFFER_INFO screen;
  if (!::GetConsoleScreenBufferInfo(console_, &screen)) return;
  ::SetConsoleCursorPosition(console_, {static_cast<SHORT>(column - 1), screen.dwCursorPosition.Y});
}

}  // namespace teldup
