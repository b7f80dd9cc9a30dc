#include "sort_programs/program_main.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "errors/run_error.h"
#include "platform/posix_break_signal.h"
#include "platform/posix_file_system.h"
#include "platform/posix_output_sink.h"
#include "sort_programs/sort_program.h"

namespace teldup {
namespace {

uint64_t physical_memory() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long page_size = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return uint64_t{1} << 30;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(page_size);
}

uint32_t process_creation_mask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<uint32_t>(mask);
}

}  // namespace

int sort_program_main(SortDialect dialect, int argc, char** argv) {
  PosixBreakSignal break_signal;
  PosixFileSystem files;
  PosixOutputSink errors(2);
  SortSettings settings;
  settings.creation_mask = process_creation_mask();
  try {
    settings.memory_budget =
        memory_budget_from(std::getenv("TELDUP_SORT_MEMORY"), physical_memory());
  } catch (const RunError& error) {
    return report_sort_failure(dialect, error.what(), errors);
  }
  return run_sort_program(dialect, std::vector<std::string>(argv + 1, argv + argc), settings, files,
                          errors, break_signal);
}

}  // namespace teldup
