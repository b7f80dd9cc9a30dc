#include <windows.h>

#include <optional>

#include "platform/platform.h"
#include "platform/terminal_console_device.h"
#include "platform/transcript_console_device.h"
#include "platform/win32_break_signal.h"
#include "platform/win32_console_controls.h"
#include "platform/win32_file_system.h"
#include "platform/win32_output_sink.h"
#include "platform/win32_process_launcher.h"

namespace teldup {
namespace {

class Win32Platform : public Platform {
 public:
  ~Win32Platform() override {
    if (original_console_mode_) {
      ::SetConsoleMode(standard_output_.handle(), *original_console_mode_);
    }
  }

  FileSystem& files() override { return files_; }

  const BreakSignal& break_signal() override {
    if (!break_signal_) break_signal_.emplace();
    return *break_signal_;
  }

  ProcessLauncher& launcher() override { return launcher_; }
  OutputSink& standard_output() override { return standard_output_; }
  OutputSink& standard_error() override { return standard_error_; }

  uint64_t physical_memory() override {
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof status;
    if (!::GlobalMemoryStatusEx(&status)) return kPhysicalMemoryWhenUnknown;
    return status.ullTotalPhys;
  }

  // Windows takes nothing away from the files a program creates: access
  // comes from the folder, or from the list the program gives.
  uint32_t file_creation_mask() override { return 0; }

  // A console gets the escape sequences when it can be switched to
  // understand them, and the console functions otherwise; anything else (a
  // pipe, a file) the plain transcript. The console's mode is put back at
  // the end.
  std::unique_ptr<ConsoleDevice> console_device() override {
    const HANDLE output = standard_output_.handle();
    DWORD mode = 0;
    if (!::GetConsoleMode(output, &mode)) {
      return std::make_unique<TranscriptConsoleDevice>(standard_output_);
    }
    original_console_mode_ = mode;
    if (::SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
      return std::make_unique<TerminalConsoleDevice>(standard_output_, monotonic_milliseconds);
    }
    return std::make_unique<TerminalConsoleDevice>(
        standard_output_, std::make_unique<Win32ConsoleControls>(standard_output_, output),
        monotonic_milliseconds);
  }

 private:
  Win32FileSystem files_;
  std::optional<Win32BreakSignal> break_signal_;
  Win32ProcessLauncher launcher_;
  Win32OutputSink standard_output_{STD_OUTPUT_HANDLE};
  Win32OutputSink standard_error_{STD_ERROR_HANDLE};
  std::optional<DWORD> original_console_mode_;
};

}  // namespace

std::unique_ptr<Platform> make_native_platform() { return std::make_unique<Win32Platform>(); }

}  // namespace teldup
