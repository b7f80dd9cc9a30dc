/*
 * Builds a one-line failure message, showing each byte below 0x20, such as CR or LF, as "?".
 */
#include "errors/error_line.h"

namespace teldup {

std::string error_line(std::string_view program, std::string_view text) {
  std::string line(program);
  line += ": ";
  for (const char byte : text) line += static_cast<unsigned char>(byte) < 0x20 ? '?' : byte;
  line += '\n';
  return line;
}

}  // namespace teldup
