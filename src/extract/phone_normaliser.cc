#include "extract/phone_normaliser.h"

#include <algorithm>
#include <initializer_list>

namespace teldup {
namespace {

// Removing every occurrence of each of the strip characters ( ) - / and
// blank in turn leaves the same text whatever the order, so one filtering
// pass does it. The test is a switch rather than a search of the set: it
// runs for every character of four phone texts per user.
bool is_strip_character(char character) {
  switch (character) {
    case '(':
    case ')':
    case '-':
    case '/':
    case ' ':
      return true;
    default:
      return false;
  }
}

constexpr size_t kAreaCodeLength = 3;

// The characters of a phone text that count: the first 12 of them, and how
// many there are in all.
struct KeptCharacters {
  char text[kPhoneKeyLength];
  size_t length = 0;

  std::string_view range(size_t from, size_t count) const {
    return std::string_view(text + from, count);
  }
};

KeptCharacters strip(std::string_view text) {
  KeptCharacters kept;
  for (char character : text) {
    if (is_strip_character(character)) continue;
    if (kept.length < kPhoneKeyLength) kept.text[kept.length] = character;
    ++kept.length;
  }
  return kept;
}

// Builds a key from pieces laid end to end; the pieces always fill all 12
// characters.
PhoneKey key_of(std::initializer_list<std::string_view> pieces) {
  PhoneKey key;
  char* next = key.data();
  for (std::string_view piece : pieces) next = std::copy(piece.begin(), piece.end(), next);
  return key;
}

PhoneKey key_for(const KeptCharacters& kept) {
  switch (kept.length) {
    case 0:
      return key_of({kBlankNumberKey});
    case 7:
      return key_of({"    ", kept.range(0, 3), " ", kept.range(3, 4)});
    case 10:
      return key_of({kept.range(0, 3), " ", kept.range(3, 3), " ", kept.range(6, 4)});
    case 11:
      return key_of({kept.range(0, 11), " "});
    default:
      if (kept.length >= kPhoneKeyLength) return key_of({kept.range(0, kPhoneKeyLength)});
      return key_of({kInvalidNumberKey});
  }
}

}  // namespace

PhoneKey normalise_phone(std::string_view text, std::string_view local_area_code) {
  PhoneKey key = key_for(strip(text));
  // Only a code of exactly three characters can equal the key's first three.
  if (key_text(key).substr(0, kAreaCodeLength) == local_area_code) {
    std::fill_n(key.begin(), kAreaCodeLength, ' ');
  }
  return key;
}

}  // namespace teldup
