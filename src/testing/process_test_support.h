#pragma once

#include <optional>
#include <string>

#include "testing/program_test_support.h"

namespace teldup {

// Sets an environment variable (or unsets it, given nothing) for the life of
// the object; its earlier state comes back afterwards.
class ScopedEnvironmentVariable {
 public:
  ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value);
  ~ScopedEnvironmentVariable();
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

 private:
  std::string name_;
  std::optional<std::string> earlier_;
};

// Makes `folder` the current directory for the life of the object.
class ScopedCurrentDirectory {
 public:
  explicit ScopedCurrentDirectory(const std::string& folder);
  ~ScopedCurrentDirectory();
  ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
  ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

 private:
  std::string earlier_;
};

// Writes a shell script `name` with `body` into `folder`, executable by its
// owner, and returns its path.
std::string write_script(const TempDirectory& folder, const std::string& name,
                         const std::string& body);

}  // namespace teldup
