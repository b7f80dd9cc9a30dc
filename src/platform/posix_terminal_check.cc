/*
 * Decides from the terminal flag and TERM whether console output may use escape sequences.
 */
#include "platform/posix_terminal_check.h"

#include <string_view>

namespace teldup {

bool is_smart_terminal(bool is_terminal, const char* term) {
  if (!is_terminal || term == nullptr) return false;
  const std::string_view type = term;
  return !type.empty() && type != "dumb";
}

}  // namespace teldup
