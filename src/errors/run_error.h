#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "errors/error_number.h"
#include "errors/file_operation.h"
#include "errors/stop_request.h"

namespace teldup {

// A file operation that failed: what was done, to which path, and the
// platform's own words for why it failed.
struct FileFailure {
  FileOperation operation;
  std::string path;
  std::string reason;
};

// Raised by a failing operation; caught only by the run driver, which hands
// the number to the fatal-error handler. `what()` says what failed, for the
// sort programs' one-line messages; a failed file operation also keeps its
// parts, from which the driver words its line on standard error.
class RunError : public std::runtime_error {
 public:
  RunError(ErrorNumber number, const std::string& what)
      : std::runtime_error(what), number_(number) {}

  RunError(ErrorNumber number, FileFailure failure)
      : std::runtime_error(failure.path + ": " + failure.reason),
        number_(number),
        file_failure_(std::move(failure)) {}

  ErrorNumber number() const { return number_; }
  const std::optional<FileFailure>& file_failure() const { return file_failure_; }

 private:
  ErrorNumber number_;
  std::optional<FileFailure> file_failure_;
};

// Raised when opening a name that stands for something other than a
// regular file (a folder, a pipe, a device) where only a file will do.
[[noreturn]] inline void refuse_as_not_regular(const std::string& path) {
  throw RunError(ErrorNumber::kPathFileAccessError,
                 FileFailure{FileOperation::kOpen, path, "not a regular file"});
}

// Raised at a step boundary once the console can no longer be written: the
// run stops as it does for a break, and says why on standard error.
class ConsoleUnwritable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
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
