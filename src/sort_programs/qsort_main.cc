#include <string>
#include <vector>

#include "platform/posix_break_signal.h"
#include "platform/posix_file_system.h"
#include "platform/posix_output_sink.h"
#include "sort_programs/sort_program.h"

int main(int argc, char** argv) {
  // Ctrl+C stops the sort at its next step, which removes its temporary file.
  teldup::PosixBreakSignal break_signal;
  teldup::PosixFileSystem files;
  teldup::PosixOutputSink errors(2);
  return teldup::run_sort_program(teldup::SortDialect::kQsort,
                                  std::vector<std::string>(argv + 1, argv + argc), files, errors,
                                  break_signal);
}
