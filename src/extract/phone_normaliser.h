#pragma once

#include <string_view>

#include "records/phone_key.h"

namespace teldup {

// Reduces phone text as a user typed it to its PhoneKey. The characters
// ( ) - / and blank are removed; the length of what is left alone chooses
// the key (nothing checks for digits):
//   0      "BLANK NUMB  "
//   1–6    "INVALID NUMB"
//   7      four blanks, characters 1–3, a blank, characters 4–7
//   8, 9   "INVALID NUMB"
//   10     characters 1–3, a blank, 4–6, a blank, 7–10
//   11     the 11 characters and a blank
//   12+    the first 12 characters
// Then, when `local_area_code` is exactly three characters and equals the
// key's first three, they become blanks, so a number in the operator's own
// area matches its seven-digit local form. Business and home phones arrive
// trimmed of outer blanks; texts are at most 13 characters long.
PhoneKey normalise_phone(std::string_view text, std::string_view local_area_code);

}  // namespace teldup
