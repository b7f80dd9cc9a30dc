#include "extract/phone_normaliser.h"

#include <gtest/gtest.h>

namespace teldup {
namespace {

struct PhoneCase {
  const char* text;
  const char* local_area_code;
  const char* key;
};

// The operator's own area is 303 unless a row says otherwise; 612 stands for
// another area.
constexpr PhoneCase kPhoneCases[] = {
    // One row per length after stripping.
    {"", "303", "BLANK NUMB  "},
    {"5", "303", "INVALID NUMB"},
    {"555-12", "303", "INVALID NUMB"},
    {"555123", "303", "INVALID NUMB"},
    {"555-0123", "303", "    555 0123"},
    {"5550-0123", "303", "INVALID NUMB"},
    {"303-555-012", "303", "INVALID NUMB"},
    {"303-555-0123", "612", "303 555 0123"},
    {"1-303-5550123", "612", "13035550123 "},
    {"303.555.0123", "612", "303.555.0123"},
    {"3035550123456", "612", "303555012345"},

    // Area code in parentheses, in another area and in the operator's own.
    {"(303)555-0123", "612", "303 555 0123"},
    {"(303)555-0123", "303", "    555 0123"},
    // "(303) 555-0123" does not fit the 13-byte field and arrives cut.
    {"(303) 555-012", "303", "INVALID NUMB"},
    // Slashes and blanks between the groups.
    {"303/555 0123", "303", "    555 0123"},
    // A local number is the same whatever the area code.
    {"555-0123", "612", "    555 0123"},
    // Texts made only of strip characters count as blank.
    {"--", "303", "BLANK NUMB  "},
    {"()", "303", "BLANK NUMB  "},
    {"            ", "303", "BLANK NUMB  "},
    // Caller-ID text arrives untrimmed; its blanks go with the strip set.
    {" 555 0123   ", "303", "    555 0123"},
    // A leading 1 keeps the 11-character form, even in the own area.
    {"1303-555-0123", "303", "13035550123 "},
    // Letters stay and count; only length decides.
    {"555-WXYZ", "303", "    555 WXYZ"},
    {"ABCDEFG", "303", "    ABC DEFG"},
    // Characters outside the strip set stay and count toward the length.
    {"555.0123", "303", "INVALID NUMB"},
    // 13 characters without a strip character lose the last one.
    {"3035550123999", "303", "   555012399"},
    // Any key starting with the own area code loses it: 12 characters.
    {"303.555.0123", "303", "   .555.0123"},
    // The area code must be exactly three characters to apply.
    {"303-555-0123", "30", "303 555 0123"},
    {"303-555-0123", "3035", "303 555 0123"},
    {"303-555-0123", "", "303 555 0123"},
    // A marker key changes only when the code equals its first letters.
    {"", "BLA", "   NK NUMB  "},
    {"12", "INV", "   ALID NUMB"},
    {"", "INV", "BLANK NUMB  "},
};

TEST(PhoneNormaliserTest, KeysFollowTheLengthTableAndTheLocalAreaCode) {
  for (const PhoneCase& row : kPhoneCases) {
    SCOPED_TRACE(std::string("text \"") + row.text + "\", area code \"" + row.local_area_code +
                 "\"");
    EXPECT_EQ(row.key, key_text(normalise_phone(row.text, row.local_area_code)));
  }
}

}  // namespace
}  // namespace teldup
