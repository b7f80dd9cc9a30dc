#pragma once

#include "platform/process_launcher.h"

namespace teldup {

// Starts programs with posix_spawn and waits for them with waitpid.
class PosixProcessLauncher : public ProcessLauncher {
 public:
  bool is_executable_file(const std::string& path) override;
  std::string executable_folder() override;
  std::vector<std::string> path_folders() override;
  std::string comspec() override;
  std::optional<int> run(const std::string& program, const std::vector<std::string>& arguments,
                         const BreakSignal& break_signal) override;
};

}  // namespace teldup
