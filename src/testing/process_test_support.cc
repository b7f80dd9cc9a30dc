#include "testing/process_test_support.h"

#include <cstdlib>
#include <filesystem>

#include "testing/test_platform.h"

namespace teldup {

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name,
                                                     const std::optional<std::string>& value)
    : name_(std::move(name)) {
  if (const char* earlier = std::getenv(name_.c_str())) earlier_ = earlier;
  set_environment_variable(name_, value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
  set_environment_variable(name_, earlier_);
}

ScopedCurrentDirectory::ScopedCurrentDirectory(const std::string& folder)
    : earlier_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(folder);
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
  // Nothing sensible is left to do when the earlier folder has gone.
  std::error_code ignored;
  std::filesystem::current_path(earlier_, ignored);
}

}  // namespace teldup
