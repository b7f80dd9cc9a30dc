#include "sort_programs/program_main.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "sort_programs/sort_program.h"

namespace teldup {

int sort_program_main(SortDialect dialect, int argc, char** argv) {
  const std::unique_ptr<Platform> platform = make_native_platform();
  return run_sort_program(dialect, std::vector<std::string>(argv + 1, argv + argc),
                          platform->files(), platform->standard_error(), platform->break_signal());
}

}  // namespace teldup
