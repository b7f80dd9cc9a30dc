#pragma once

#include <stdexcept>
#include <string>

#include "errors/error_number.h"
#include "platform/break_signal.h"

namespace teldup {

// Raised by a failing operation; caught only by the run driver, which hands
// the number to the fatal-error handler. `what()` says what failed, for tests
// and for the sort programs' one-line messages; the console never shows it.
class RunError : public std::runtime_error {
 public:
  RunError(ErrorNumber number, const std::string& what)
      : std::runtime_error(what), number_(number) {}

  ErrorNumber number() const { return number_; }

 private:
  ErrorNumber number_;
};

// Raised at a step boundary once a stop has been asked for (Ctrl+Break, or
// the system ending the program); caught by the driver.
class BreakRequested : public std::exception {
 public:
  explicit BreakRequested(StopRequest request = StopRequest::kBreak) : request_(request) {}
  const char* what() const noexcept override { return "*Break*"; }
  StopRequest request() const { return request_; }

 private:
  StopRequest request_;
};

}  // namespace teldup
