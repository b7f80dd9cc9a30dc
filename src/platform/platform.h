#pragma once

#include <cstdint>
#include <memory>

#include "console/console_device.h"
#include "platform/break_signal.h"
#include "platform/file_system.h"
#include "platform/output_sink.h"
#include "platform/process_launcher.h"

namespace teldup {

// What physical_memory() takes the machine to have when the system does not
// tell: 1 GiB.
constexpr uint64_t kPhysicalMemoryWhenUnknown = uint64_t{1} << 30;

// Everything of the operating system that the programs use. Each part is
// made when it is first asked for: a program that never asks for the break
// signal keeps the system's usual handling of Ctrl+C.
class Platform {
 public:
  virtual ~Platform() = default;

  virtual FileSystem& files() = 0;

  // Catches the operator's and the system's requests to stop from its first
  // call on.
  virtual const BreakSignal& break_signal() = 0;

  virtual ProcessLauncher& launcher() = 0;

  virtual OutputSink& standard_output() = 0;
  virtual OutputSink& standard_error() = 0;

  // The machine's physical memory in bytes (kPhysicalMemoryWhenUnknown when
  // the system does not tell).
  virtual uint64_t physical_memory() = 0;

  // The access rights that the system takes away from every file the
  // program creates (on POSIX, the umask).
  virtual AccessRights file_creation_mask() = 0;

  // A console device drawing on standard output: one for a terminal that
  // understands the cursor movements when standard output is such a
  // terminal, the plain transcript otherwise.
  virtual std::unique_ptr<ConsoleDevice> console_device() = 0;
};

// The platform the program runs on; the build picks its implementation.
std::unique_ptr<Platform> make_native_platform();

}  // namespace teldup
