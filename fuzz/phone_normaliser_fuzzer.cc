// Any phone text of up to 13 bytes with any local area code: the key is the
// one the length rule gives for the characters left after stripping, with
// its first three characters blanked when they equal the local area code.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "extract/phone_normaliser.h"
#include "property_check.h"

namespace teldup {
namespace {

constexpr size_t kLongestPhoneText = 13;

std::string without_strip_characters(std::string_view text) {
  std::string kept;
  for (const char character : text) {
    if (std::string_view("()-/ ").find(character) == std::string_view::npos) kept += character;
  }
  return kept;
}

// The key chosen by the length of the kept characters alone.
std::string key_by_length(const std::string& kept) {
  switch (kept.size()) {
    case 0:
      return "BLANK NUMB  ";
    case 7:
      return "    " + kept.substr(0, 3) + " " + kept.substr(3, 4);
    case 10:
      return kept.substr(0, 3) + " " + kept.substr(3, 3) + " " + kept.substr(6, 4);
    case 11:
      return kept + " ";
    default:
      return kept.size() >= 12 ? kept.substr(0, 12) : "INVALID NUMB";
  }
}

std::string expected_key(std::string_view text, std::string_view local_area_code) {
  std::string key = key_by_length(without_strip_characters(text));
  if (key.compare(0, 3, local_area_code) == 0) key.replace(0, 3, "   ");
  return key;
}

void check_phone_text(std::string_view text, std::string_view local_area_code) {
  const PhoneKey key = normalise_phone(text, local_area_code);
  check_property(key_text(key) == expected_key(text, local_area_code),
                 "the key follows the length rule and the local area code rule");
}

}  // namespace
}  // namespace teldup

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string text = input.ConsumeRandomLengthString(teldup::kLongestPhoneText);
  const std::string local_area_code = input.ConsumeRemainingBytesAsString();
  teldup::check_phone_text(text, local_area_code);
  return 0;
}
