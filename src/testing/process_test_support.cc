/*
 * Gives tests scoped changes to state shared by the whole process, an environment variable and the
 * current directory, and writes executable shell scripts. The constructor saves the earlier state
 * and the destructor puts it back, and the changes reach every thread while they last.
 */
#include "testing/process_test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace teldup {
namespace {

void set_variable(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
}

std::string current_folder() {
  // A current path longer than this buffer makes getcwd fail, which then throws.
  char buffer[4096];
  if (::getcwd(buffer, sizeof buffer) == nullptr) throw std::runtime_error("getcwd failed");
  return buffer;
}

void change_folder(const std::string& folder) {
  if (::chdir(folder.c_str()) != 0) throw std::runtime_error("cannot enter " + folder);
}

}  // namespace

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name,
                                                     const std::optional<std::string>& value)
    : name_(std::move(name)) {
  // An unset variable leaves earlier_ empty, so the destructor unsets it again rather than setting
  // it to an empty string.
  if (const char* earlier = std::getenv(name_.c_str())) earlier_ = earlier;
  set_variable(name_, value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() { set_variable(name_, earlier_); }

ScopedCurrentDirectory::ScopedCurrentDirectory(const std::string& folder)
    : earlier_(current_folder()) {
  change_folder(folder);
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
  // Nothing sensible is left to do when the earlier folder has gone.
  if (::chdir(earlier_.c_str()) != 0) return;
}

std::string write_script(const TempDirectory& folder, const std::string& name,
                         const std::string& body) {
  folder.write(name, "#!/bin/sh\n" + body + "\n");
  // Mode 0700 gives the owner read, write and execute, and gives nobody else any access.
  if (::chmod(folder.file(name).c_str(), 0700) != 0) {
    throw std::runtime_error("cannot make " + folder.file(name) + " executable");
  }
  return folder.file(name);
}

}  // namespace teldup
