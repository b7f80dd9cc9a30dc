#include "sort_programs/program_main.h"

#include <string>
#include <vector>

#include "platform/posix_break_signal.h"
#include "platform/posix_file_system.h"
#include "platform/posix_output_sink.h"
#include "sort_programs/sort_program.h"

namespace teldup {

int sort_program_main(SortDialect dialect, int argc, char** argv) {
  PosixBreakSignal break_signal;
  PosixFileSystem files;
  PosixOutputSink errors(2);
  return run_sort_program(dialect, std::vector<std::string>(argv + 1, argv + argc), files, errors,
                          break_signal);
}

}  // namespace teldup
