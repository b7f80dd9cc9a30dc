#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/output_sink.h"
#include "platform/process_launcher.h"

namespace teldup {

// A launcher for tests: its executable files are the programs added to it,
// which run in-process. It records every run it was asked for.
class FakeProcessLauncher : public ProcessLauncher {
 public:
  // What a program does with its arguments: its exit status, or nothing when
  // it cannot be started.
  using Program = std::function<std::optional<int>(const std::vector<std::string>& arguments)>;

  FakeProcessLauncher() = default;
  FakeProcessLauncher(const FakeProcessLauncher&) = delete;
  FakeProcessLauncher& operator=(const FakeProcessLauncher&) = delete;

  struct Run {
    std::string program;
    std::vector<std::string> arguments;
    bool operator==(const Run& other) const {
      return program == other.program && arguments == other.arguments;
    }
  };

  // Makes `path` an executable file that behaves as `program`.
  void add_program(const std::string& path, Program program);
  // Makes `path` an executable file that ends with `exit_status`.
  void add_program(const std::string& path, int exit_status);

  bool is_executable_file(const std::string& path) override;
  std::string executable_folder() override { return teldup_folder; }
  std::vector<std::string> path_folders() override { return path; }
  std::string comspec() override { return comspec_value; }
  std::optional<int> run(const std::string& program, const std::vector<std::string>& arguments,
                         const BreakSignal& break_signal) override;

  std::string teldup_folder = "/opt/teldup/bin";
  std::vector<std::string> path = {"/usr/bin"};
  std::string comspec_value;
  std::vector<Run> runs;

 private:
  std::map<std::string, Program> programs_;
};

}  // namespace teldup
