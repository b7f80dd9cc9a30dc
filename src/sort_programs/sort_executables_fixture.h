#pragma once

// Helpers of the tests that run the real sortf and qsort.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace teldup {

// `count` lines of 50 bytes, their first 40 bytes of a few letters (many
// ties on the first columns), then each line's number.
inline std::string many_lines(int count) {
  std::string text;
  text.reserve(static_cast<size_t>(count) * 50);
  uint64_t state = 11;
  for (int number = 0; number < count; ++number) {
    for (int column = 0; column < 40; ++column) {
      state = state * 6364136223846793005u + 1442695040888963407u;
      text += "ABCD "[(state >> 33) % 5];
    }
    text += ' ' + std::to_string(1000000 + number) + "\r\n";
  }
  return text;
}

// `errors` is one line of sortf's.
inline void expect_one_line(const std::string& errors) {
  EXPECT_TRUE(!errors.empty() && errors.find('\n') == errors.size() - 1) << errors;
  EXPECT_EQ(0u, errors.find("sortf: ")) << errors;
}

}  // namespace teldup
