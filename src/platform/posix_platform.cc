/*
 * Builds the native platform for POSIX systems. One object owns the file system, the process
 * launcher and the sinks for descriptors 1 and 2, and hands out references to them. The break
 * signal is created only when first asked for. The console device depends on whether standard
 * output is a terminal and on TERM.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/platform.h"
#include "platform/posix_break_signal.h"
#include "platform/posix_file_system.h"
#include "platform/posix_output_sink.h"
#include "platform/posix_process_launcher.h"
#include "platform/posix_terminal_check.h"
#include "platform/terminal_console_device.h"
#include "platform/transcript_console_device.h"

namespace teldup {
namespace {

class PosixPlatform : public Platform {
 public:
  FileSystem& files() override { return files_; }

  const BreakSignal& break_signal() override {
    // The signal is set up on the first call; later calls return the same one.
    if (!break_signal_) break_signal_.emplace();
    return *break_signal_;
  }

  ProcessLauncher& launcher() override { return launcher_; }
  OutputSink& standard_output() override { return standard_output_; }
  OutputSink& standard_error() override { return standard_error_; }

  uint64_t physical_memory() override {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long page_size = ::sysconf(_SC_PAGESIZE);
    // sysconf returns -1 for an unknown value, so a fallback replaces a zero or negative product.
    if (pages <= 0 || page_size <= 0) return kPhysicalMemoryWhenUnknown;
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(page_size);
  }

  AccessRights file_creation_mask() override {
    // The only way to read the umask is to set it; it is set back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<AccessRights>(mask);
  }

  std::unique_ptr<ConsoleDevice> console_device() override {
    if (is_smart_terminal(standard_output_.is_terminal(), std::getenv("TERM"))) {
      return std::make_unique<TerminalConsoleDevice>(standard_output_, monotonic_milliseconds);
    }
    return std::make_unique<TranscriptConsoleDevice>(standard_output_);
  }

 private:
  PosixFileSystem files_;
  std::optional<PosixBreakSignal> break_signal_;
  PosixProcessLauncher launcher_;
  PosixOutputSink standard_output_{1};
  // Declared last, the sinks are destroyed first, and each flushes before the launcher and file
  // system go.
  PosixOutputSink standard_error_{2};
};

}  // namespace

std::unique_ptr<Platform> make_native_platform() { return std::make_unique<PosixPlatform>(); }

}  // namespace teldup
