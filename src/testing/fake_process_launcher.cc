/*
 * Keeps a map from path to in-process program: add_program fills it, and is_executable_file and
 * run look paths up in it, while run records each request before the lookup.
 */
#include "testing/fake_process_launcher.h"

#include <utility>

namespace teldup {

void FakeProcessLauncher::add_program(const std::string& path, Program program) {
  programs_[path] = std::move(program);
}

void FakeProcessLauncher::add_program(const std::string& path, int exit_status) {
  add_program(path, [exit_status](const std::vector<std::string>&) { return exit_status; });
}

bool FakeProcessLauncher::is_executable_file(const std::string& path) {
  return programs_.count(path) != 0;
}

std::optional<int> FakeProcessLauncher::run(const std::string& program,
                                            const std::vector<std::string>& arguments,
                                            const BreakSignal&) {
  runs.push_back({program, arguments});
  auto found = programs_.find(program);
  // An unknown path is still recorded in `runs`, and returns no status, as a program that cannot
  // be started.
  if (found == programs_.end()) return std::nullopt;
  return found->second(arguments);
}

}  // namespace teldup
