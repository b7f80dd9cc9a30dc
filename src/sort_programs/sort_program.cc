#include "sort_programs/sort_program.h"

#include <algorithm>
#include <new>
#include <optional>

#include "errors/error_line.h"
#include "errors/exit_status.h"
#include "errors/run_error.h"
#include "sort_programs/input_chunks.h"
#include "sort_programs/line_order.h"
#include "sort_programs/line_table.h"
#include "sort_programs/run_merge.h"
#include "sort_programs/sorted_output.h"

namespace teldup {
namespace {

// Runs on disk hold the input's lines, passwords among them.
// The most runs merged at once; more are first merged in groups.
constexpr size_t kMergeFanIn = 64;

// Brings a mapped input into memory a piece at a time, touching a byte of
// every page, so that a stop is seen between pieces even while a large file
// comes from a slow disk.
void bring_in(std::string_view bytes, const BreakSignal& break_signal) {
  constexpr size_t kPiece = 64 << 20;
  constexpr size_t kPage = 4096;
  volatile char touched = 0;  // the reads must happen
  for (size_t start = 0; start < bytes.size(); start += kPiece) {
    check_for_break(break_signal);
    const size_t end = std::min(bytes.size(), start + kPiece);
    for (size_t offset = start; offset < end; offset += kPage) touched = bytes[offset];
  }
  static_cast<void>(touched);
}

// One sort: its request, its settings, and the temporary files it makes.
class Sort {
 public:
  Sort(SortRequest request, const SortSettings& settings, FileSystem& files,
       const BreakSignal& break_signal)
      : request_(std::move(request)),
        settings_(settings),
        files_(files),
        break_signal_(break_signal),
        temporaries_(files, request_.output) {}

  void run() {
    std::unique_ptr<RandomAccessFile> input = files_.open_for_reading(request_.input);
    // The output is never more open than the input, nor than the process
    // lets a new file be.
    output_bits_ = files_.access_rights(request_.input) & 0777 & ~settings_.creation_mask;
    if (input->size() <= settings_.memory_budget) {
      input->close();
      if (sort_in_memory()) return;
      input = files_.open_for_reading(request_.input);
    }
    sort_in_runs(*input);
  }

 private:
  // Sorts a mapped input whole and writes it out; false, having done
  // nothing, when its lines and their table exceed the memory budget.
  bool sort_in_memory() {
    const std::optional<std::string> sorted = sorted_in_memory();
    if (!sorted) return false;
    temporaries_.rename_over_output(*sorted);
    return true;
  }

  // The path of a temporary file that holds the mapped input sorted whole;
  // nothing, having done nothing, when the lines and their table exceed the
  // memory budget. The input stays mapped while the sorted lines are
  // written, and is unmapped before the file replaces the output: the output
  // may be the input itself, and Windows does not replace a mapped file.
  std::optional<std::string> sorted_in_memory() {
    const std::unique_ptr<MappedFile> mapped = files_.map_for_reading(request_.input);
    bring_in(mapped->bytes(), break_signal_);
    check_for_break(break_signal_);
    const LineTable lines(without_end_of_file_mark(mapped->bytes()));
    if (lines.text_size() + kTableBytesPerLine * lines.line_count() > settings_.memory_budget) {
      return std::nullopt;
    }
    check_for_break(break_signal_);
    const LineOrder order = sort_lines(lines, request_.keys, break_signal_);
    return write_temporary(output_bits_, [&](RandomAccessFile& output) {
      write_sorted_lines(output, lines, order, break_signal_);
    });
  }

  // Sorts the input in chunks that fit the memory budget, each written to a
  // run of its own, then merges the runs.
  void sort_in_runs(RandomAccessFile& input) {
    InputChunks chunks(input, settings_.memory_budget, break_signal_);
    std::vector<std::string> runs;
    size_t longest_line = 0;
    for (std::string_view chunk = chunks.next(); !chunk.empty(); chunk = chunks.next()) {
      const LineTable lines(chunk);
      const LineOrder order = sort_lines(lines, request_.keys, break_signal_);
      longest_line = std::max(longest_line, lines.longest_line());
      auto write = [&](RandomAccessFile& output) {
        write_sorted_lines(output, lines, order, break_signal_);
      };
      if (runs.empty() && chunks.at_end()) {
        input.close();
        replace_output_with(write);  // it all fitted after all
        return;
      }
      runs.push_back(write_temporary(kOwnerOnly, write));
    }
    input.close();
    const KeyLayout layout(request_.keys, longest_line);
    while (runs.size() > kMergeFanIn) runs = merged_in_groups(runs, layout);
    replace_output_with([&](RandomAccessFile& output) { merge(runs, layout, output); });
    for (const std::string& run : runs) temporaries_.remove(run);
  }

  // Merges each group of kMergeFanIn consecutive runs into one, so that the
  // order of the runs, and with it the input order of equal lines, holds.
  std::vector<std::string> merged_in_groups(const std::vector<std::string>& runs,
                                            const KeyLayout& layout) {
    std::vector<std::string> merged;
    for (size_t first = 0; first < runs.size(); first += kMergeFanIn) {
      const std::vector<std::string> group(
          runs.begin() + first, runs.begin() + std::min(runs.size(), first + kMergeFanIn));
      merged.push_back(write_temporary(
          kOwnerOnly, [&](RandomAccessFile& output) { merge(group, layout, output); }));
      for (const std::string& run : group) temporaries_.remove(run);
    }
    return merged;
  }

  void merge(const std::vector<std::string>& runs, const KeyLayout& layout,
             RandomAccessFile& output) {
    merge_runs(files_, runs, layout, output, settings_.memory_budget / 2, break_signal_);
  }

  // A new temporary file written by `write` and closed; returns its path.
  template <typename Write>
  std::string write_temporary(AccessRights access_rights, Write write) {
    NewFile created = temporaries_.create(access_rights);
    write(*created.file);
    created.file->close();
    return created.path;
  }

  // Writes the output to a temporary file and renames it over the output:
  // until the very end the output is untouched.
  template <typename Write>
  void replace_output_with(Write write) {
    temporaries_.rename_over_output(write_temporary(output_bits_, write));
  }

  const SortRequest request_;
  const SortSettings& settings_;
  FileSystem& files_;
  const BreakSignal& break_signal_;
  TemporaryFiles temporaries_;
  AccessRights output_bits_ = kOwnerOnly;
};

}  // namespace

int report_sort_failure(SortDialect dialect, const std::string& problem, OutputSink& errors) {
  errors.write(error_line(dialect == SortDialect::kSortf ? "sortf" : "qsort", problem));
  errors.flush();
  return kExitFailed;
}

int run_sort_program(SortDialect dialect, const std::vector<std::string>& arguments,
                     const SortSettings& settings, FileSystem& files, OutputSink& errors,
                     const BreakSignal& break_signal) {
  try {
    Sort(parse_sort_arguments(dialect, arguments), settings, files, break_signal).run();
    return 0;
  } catch (const RunError& error) {
    return report_sort_failure(dialect, error.what(), errors);
  } catch (const std::bad_alloc&) {
    return report_sort_failure(dialect, "not enough memory to sort the input", errors);
  } catch (const BreakRequested& stop) {
    report_sort_failure(dialect, "interrupted; the output is untouched", errors);
    return exit_status_for(stop.request());
  }
}

}  // namespace teldup
