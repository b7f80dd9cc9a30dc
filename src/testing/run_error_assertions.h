#pragma once

// Assertions on the RunError that an operation raises.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

#include "errors/run_error.h"

namespace teldup {

// Shows an error number as "error 75" in test messages.
inline void PrintTo(ErrorNumber number, std::ostream* out) {
  *out << "error " << static_cast<int>(number);
}

// The error number of the RunError that `action` raises; nothing when it
// raises none.
inline std::optional<ErrorNumber> run_error_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const RunError& error) {
    return error.number();
  }
  return std::nullopt;
}

}  // namespace teldup

// Expects `statement` to raise RunError with the error number `number`.
#define EXPECT_RUN_ERROR(number, statement)               \
  EXPECT_EQ(std::optional<::teldup::ErrorNumber>(number), \
            ::teldup::run_error_of([&] { statement; }))
