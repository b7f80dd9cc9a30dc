/*
 * Builds the native platform, fills the sort settings from its file creation mask and from a
 * memory budget derived from the TELDUP_SORT_MEMORY variable and physical memory, then runs the
 * sort on the words after the program name.
 */
#include "sort_programs/program_main.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "errors/run_error.h"
#include "platform/platform.h"
#include "sort_programs/sort_program.h"

namespace teldup {

int sort_program_main(SortDialect dialect, int argc, char** argv) {
  const std::unique_ptr<Platform> platform = make_native_platform();
  SortSettings settings;
  settings.creation_mask = platform->file_creation_mask();
  try {
    settings.memory_budget =
        memory_budget_from(std::getenv("TELDUP_SORT_MEMORY"), platform->physical_memory());
  } catch (const RunError& error) {
    // A RunError from the budget ends the program before the arguments are looked at, and the
    // failure report's result becomes the exit status.
    return report_sort_failure(dialect, error.what(), platform->standard_error());
  }
  return run_sort_program(dialect, std::vector<std::string>(argv + 1, argv + argc), settings,
                          platform->files(), platform->standard_error(), platform->break_signal());
}

}  // namespace teldup
