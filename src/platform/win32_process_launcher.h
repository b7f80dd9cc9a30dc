#pragma once

#include "platform/process_launcher.h"

namespace teldup {

// Starts programs with CreateProcess and waits for them, looking at the
// break signal at least every 100 ms. A program started gets this program's
// console and standard handles, and the environment of
// child_environment_block(): teldup's folder first on PATH, and the current
// directory never searched for programs.
//
// A stop reaches a program that shares this program's console through the
// console itself (Ctrl+C, Ctrl+Break and closing go to every program of a
// console). Without a console, nothing can reach it that way: the program,
// and whatever it has started in turn, is then ended.
//
// Windows keeps no creation mask: the files a started program creates get
// the access their folder gives. The sort programs give their output the
// access of their input.
class Win32ProcessLauncher : public ProcessLauncher {
 public:
  bool is_executable_file(const std::string& path) override;
  std::string executable_folder() override;
  std::vector<std::string> path_folders() override;
  std::string comspec() override;
  std::optional<int> run(const std::string& program, const std::vector<std::string>& arguments,
                         const BreakSignal& break_signal) override;
  std::optional<int> run_command_interpreter(const std::string& interpreter,
                                             const std::string& text,
                                             const BreakSignal& break_signal) override;
};

}  // namespace teldup
