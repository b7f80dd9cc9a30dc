#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace teldup {

// A phone number reduced to 12 characters, so that the same number typed in
// different shapes compares equal byte for byte.
constexpr size_t kPhoneKeyLength = 12;
using PhoneKey = std::array<char, kPhoneKeyLength>;

// The keys that stand for a blank phone and for one that cannot be used, so
// that such entries still sort and group together.
constexpr std::string_view kBlankNumberKey = "BLANK NUMB  ";
constexpr std::string_view kInvalidNumberKey = "INVALID NUMB";

inline std::string_view key_text(const PhoneKey& key) {
  return std::string_view(key.data(), key.size());
}

}  // namespace teldup
