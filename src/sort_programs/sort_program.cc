#include "sort_programs/sort_program.h"

#include <new>

#include "errors/exit_status.h"
#include "errors/run_error.h"
#include "sort_programs/line_order.h"
#include "sort_programs/line_table.h"
#include "sort_programs/sorted_output.h"
#include "sort_programs/whole_file.h"

namespace teldup {
namespace {

class NoBreakSignal : public BreakSignal {
 public:
  StopRequest stop_request() const override { return StopRequest::kNone; }
};

void check_for_break(const BreakSignal& break_signal) {
  if (break_signal.requested()) throw BreakRequested(break_signal.stop_request());
}

void sort_file(const SortRequest& request, FileSystem& files, const BreakSignal& break_signal) {
  std::unique_ptr<RandomAccessFile> input = files.open_for_reading(request.input);
  const uint32_t permission_bits = files.permission_bits(request.input);
  // The input is read whole and closed before the output is written, so
  // the output may be the input itself.
  const WholeFile contents = read_whole_file(*input);
  input->close();
  check_for_break(break_signal);
  const LineTable lines(without_end_of_file_mark(contents.text()));
  const LineOrder order = sort_lines(lines, request.keys);
  check_for_break(break_signal);
  write_sorted_output(files, request.output, permission_bits, lines, order, break_signal);
}

// One line: a control character in a file name cannot break it up.
void report_failure(SortDialect dialect, const std::string& problem, OutputSink& errors) {
  std::string line = dialect == SortDialect::kSortf ? "sortf: " : "qsort: ";
  for (const char byte : problem) {
    line += static_cast<unsigned char>(byte) < 0x20 ? '?' : byte;
  }
  line += '\n';
  errors.write(line);
  errors.flush();
}

}  // namespace

int run_sort_program(SortDialect dialect, const std::vector<std::string>& arguments,
                     FileSystem& files, OutputSink& errors, const BreakSignal& break_signal) {
  try {
    sort_file(parse_sort_arguments(dialect, arguments), files, break_signal);
    return kExitCompleted;
  } catch (const RunError& error) {
    report_failure(dialect, error.what(), errors);
  } catch (const std::bad_alloc&) {
    report_failure(dialect, "not enough memory to sort the input", errors);
  } catch (const BreakRequested& stop) {
    report_failure(dialect, "interrupted; the output is untouched", errors);
    return exit_status_for(stop.request());
  }
  return kExitFailed;
}

int run_sort_program(SortDialect dialect, const std::vector<std::string>& arguments,
                     FileSystem& files, OutputSink& errors) {
  return run_sort_program(dialect, arguments, files, errors, NoBreakSignal());
}

}  // namespace teldup
