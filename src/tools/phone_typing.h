#pragma once

#include "tools/split_mix.h"
#include "tools/typed_text.h"

namespace teldup {

// A ten-digit telephone number: area code, exchange, line.
struct PhoneNumber {
  char digits[10];
};

// A new number in `area_code` (three characters) with random exchange and line.
PhoneNumber random_phone_number(const char* area_code, SplitMix64& random);

// Types `number` the way users fill in a phone field: with and without the
// area code (more often without when the number is `local`), with
// parentheses, hyphens, slashes, dots or blanks, a leading 1, letters,
// missing or extra digits, or something that is no number at all. The text
// may be longer than the 13-byte field; the field then cuts it.
void type_phone(const PhoneNumber& number, bool local, SplitMix64& random, TypedText& out);

// Types `number` the way an operator notes a caller-ID number in a comment:
// mostly 12 characters or fewer, sometimes one too many.
void type_caller_id(const PhoneNumber& number, bool local, SplitMix64& random, TypedText& out);

}  // namespace teldup
