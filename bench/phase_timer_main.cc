// phase_timer: runs the phases of one teldup run in the current directory,
// as teldup does, and tells how long each took and how much memory teldup's
// own code and the sort program used. For bench/run-benchmark.
//
//   phase_timer [--keep-work-file PATH]
//   phase_timer --phone-sort-keys sortf|qsort|gnu
//
// The console transcript goes to standard output (the benchmark sends it to
// /dev/null). One result line goes to standard error:
//   phases: extraction=S extraction_cpu=S phone_sort=S phone_sort_cpu=S ...
//           self_cpu=S self_peak_kib=K phone_sort_peak_kib=K sorted_bytes=B
// for the phases extraction, phone_sort, weeding, phone_section,
// password_sort and password_section: wall seconds, and processor seconds
// (user and system) of teldup's code and of the sort program; then the
// processor seconds of teldup's own code over the whole run (the sort
// programs not counted), the peak resident memory of teldup's code and of
// the phone sort (KiB), and the size of the work file that the phone sort
// sorted. --keep-work-file copies
// "REPORT.$$$" to PATH right after the extraction, outside the timed phases,
// so that another sort program can be timed on exactly that work file.
//
// --phone-sort-keys prints the keys of teldup's phone sort, one argument a
// line, as sortf, qsort or GNU sort take them, so that a benchmark sorts by
// exactly the keys teldup uses.
//
// Must be built into teldup's own folder: the sort programs are looked up
// there first.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config/config_reader.h"
#include "console/console.h"
#include "driver/phases.h"
#include "errors/exit_status.h"
#include "errors/run_error.h"
#include "platform/platform.h"
#include "platform/run_context.h"
#include "platform/transcript_console_device.h"
#include "records/work_files.h"
#include "sort/sort_commands.h"
#include "sort/system_command_interpreter.h"

namespace teldup {
namespace {

using Clock = std::chrono::steady_clock;

double cpu_seconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A point of the run: the wall clock, and the processor time used so far by
// this process and by the children it has waited for (the sort programs).
struct Moment {
  Clock::time_point wall;
  double cpu;

  static Moment now() {
    return {Clock::now(), cpu_seconds(RUSAGE_SELF) + cpu_seconds(RUSAGE_CHILDREN)};
  }
};

// Wall and processor seconds between two moments.
struct Span {
  double wall = 0;
  double cpu = 0;
};

Span span_between(const Moment& start, const Moment& end) {
  return {std::chrono::duration<double>(end.wall - start.wall).count(), end.cpu - start.cpu};
}

// Passes every command on, and remembers when the latest one started and
// ended.
class TimingCommandInterpreter : public CommandInterpreter {
 public:
  explicit TimingCommandInterpreter(CommandInterpreter& commands) : commands_(commands) {}

  void run_command(const std::string& text) override {
    started_ = Moment::now();
    commands_.run_command(text);
    ended_ = Moment::now();
  }

  const Moment& started() const { return started_; }
  const Moment& ended() const { return ended_; }

 private:
  CommandInterpreter& commands_;
  Moment started_;
  Moment ended_;
};

// Peak resident memory in KiB of this process, or of the largest child it
// has waited for.
long peak_kib(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return usage.ru_maxrss;
}

// Copies `from` to `to` through the file system, in large blocks.
void copy_file(FileSystem& files, const std::string& from, const std::string& to) {
  const auto source = files.open_for_reading(from);
  const auto copy = files.create_or_truncate(to);
  std::vector<char> block(1 << 20);
  uint64_t offset = 0;
  while (const size_t got = source->read_at(offset, block.data(), block.size())) {
    copy->write_at(offset, block.data(), got);
    offset += got;
  }
  copy->close();
  source->close();
}

struct PhaseTimes {
  Span extraction;
  Span phone_sort;
  Span weeding;
  Span phone_section;
  Span password_sort;
  Span password_section;
  long phone_sort_peak_kib = 0;
  uint64_t sorted_bytes = 0;  // the work file the phone sort sorted
};

// Reads the clocks as each phase of a real run ends. Within the match report,
// the password sort's command marks where the phone section ends and the
// password section begins. The benchmark board has no append file.
class PhaseClock : public PhaseObserver {
 public:
  PhaseClock(FileSystem& files, const TimingCommandInterpreter& commands,
             const char* work_file_copy)
      : files_(files), commands_(commands), work_file_copy_(work_file_copy) {}

  void phase_ended(Phase phase) override {
    const Moment now = Moment::now();
    switch (phase) {
      case Phase::kExtraction:
        times_.extraction = span_between(last_end_, now);
        times_.sorted_bytes = files_.open_for_reading(kExtractionWorkFile)->size();
        if (work_file_copy_) copy_file(files_, kExtractionWorkFile, work_file_copy_);
        break;
      case Phase::kAppend:
        break;
      case Phase::kPhoneSort:
        times_.phone_sort = span_between(commands_.started(), commands_.ended());
        times_.phone_sort_peak_kib = peak_kib(RUSAGE_CHILDREN);
        break;
      case Phase::kWeeding:
        times_.weeding = span_between(last_end_, now);
        break;
      case Phase::kMatchReport:
        times_.phone_section = span_between(last_end_, commands_.started());
        times_.password_sort = span_between(commands_.started(), commands_.ended());
        times_.password_section = span_between(commands_.ended(), now);
        break;
    }
    // What was done here is not part of the next phase.
    last_end_ = Moment::now();
  }

  const PhaseTimes& times() const { return times_; }

 private:
  FileSystem& files_;
  const TimingCommandInterpreter& commands_;
  const char* work_file_copy_;
  PhaseTimes times_;
  Moment last_end_ = Moment::now();
};

void print_span(const char* name, const Span& span) {
  std::fprintf(stderr, " %s=%.3f %s_cpu=%.3f", name, span.wall, name, span.cpu);
}

void print_times(const PhaseTimes& times) {
  std::fputs("phases:", stderr);
  print_span("extraction", times.extraction);
  print_span("phone_sort", times.phone_sort);
  print_span("weeding", times.weeding);
  print_span("phone_section", times.phone_section);
  print_span("password_sort", times.password_sort);
  print_span("password_section", times.password_section);
  std::fprintf(stderr,
               " self_cpu=%.3f self_peak_kib=%ld phone_sort_peak_kib=%ld sorted_bytes=%llu\n",
               cpu_seconds(RUSAGE_SELF), peak_kib(RUSAGE_SELF), times.phone_sort_peak_kib,
               static_cast<unsigned long long>(times.sorted_bytes));
}

int run(const char* work_file_copy) {
  const std::unique_ptr<Platform> platform = make_native_platform();
  FileSystem& files = platform->files();
  const BreakSignal& break_signal = platform->break_signal();
  TranscriptConsoleDevice device(platform->standard_output());
  Console console(device);
  SystemCommandInterpreter system_commands(files, console, platform->launcher(), break_signal);
  TimingCommandInterpreter commands(system_commands);
  RunContext context{files, console, commands, break_signal};
  try {
    const RunConfig config = read_config(files);
    if (!sort_selector_valid(config) || config.append_requested()) {
      std::fputs("phase_timer: TELDUP.CFG must name SORTF or QSORT and no append file\n", stderr);
      return kExitFailed;
    }
    PhaseClock clock(files, commands, work_file_copy);
    run_phases(context, config, &clock);
    console.flush();
    print_times(clock.times());
    return kExitCompleted;
  } catch (const RunError& error) {
    console.flush();
    std::fprintf(stderr, "phase_timer: error %d: %s\n", static_cast<int>(error.number()),
                 error.what());
  } catch (const BreakRequested&) {
    console.flush();
    std::fputs("phase_timer: *Break*\n", stderr);
  }
  return kExitFailed;
}

// The phone sort's keys as `program` takes them, one argument a line: the
// switches that teldup gives sortf or qsort, or GNU sort's. A line of GNU
// sort holds no byte 1, so with it as the separator each line is one field.
int print_phone_sort_keys(const std::string& program) {
  if (program != "gnu") {
    std::istringstream switches(key_switches(
        program == "qsort" ? SortDialect::kQsort : SortDialect::kSortf, phone_sort_keys()));
    for (std::string word; switches >> word;) std::printf("%s\n", word.c_str());
    return kExitCompleted;
  }
  std::printf("-t\n\x01\n");
  for (const SortKey& key : phone_sort_keys()) {
    const uint64_t last = key.column + key.length - 1;
    std::printf("-k1.%llu,1.%llu\n", static_cast<unsigned long long>(key.column),
                static_cast<unsigned long long>(last));
  }
  return kExitCompleted;
}

}  // namespace
}  // namespace teldup

int main(int argc, char** argv) {
  if (argc == 1) return teldup::run(nullptr);
  if (argc == 3 && std::strcmp(argv[1], "--keep-work-file") == 0) return teldup::run(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--phone-sort-keys") == 0) {
    const std::string program = argv[2];
    if (program == "sortf" || program == "qsort" || program == "gnu") {
      return teldup::print_phone_sort_keys(program);
    }
  }
  std::fputs("Usage: phase_timer [--keep-work-file PATH | --phone-sort-keys sortf|qsort|gnu]\n",
             stderr);
  return teldup::kExitUsage;
}
