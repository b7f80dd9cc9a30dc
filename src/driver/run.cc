/*
 * Drives one run: banner, configuration, sort-selector check, settings, then the phases.
 * RunProgress records the stage and configuration reached, so that run_teldup's handlers can
 * choose the fatal-error block and the standard-error line. Every ending but a break or an
 * unwritable console goes through end_of_run. A run that returns kExitFailed has written one line
 * on standard error.
 */
#include "driver/run.h"

#include <new>
#include <optional>

#include "config/config_reader.h"
#include "driver/failure_line.h"
#include "driver/phases.h"
#include "errors/fatal_error_handler.h"

namespace teldup {
namespace {

constexpr char kBanner[] = "TELDUP - PCBoard 14.x User File Phone Number Comparator, Version 1.8";

void print_setting(Console& console, const char* label, const std::string& value) {
  console.print(label);
  console.print(value);
  console.end_line();
}

void print_settings(Console& console, const RunConfig& config) {
  print_setting(console, "Reading USERS file:      ", config.users_file);
  print_setting(console, "Writing report to file:  ", config.report_file);
  print_setting(console, "Writing listing to file: ", config.listing_file);
  print_setting(console, "Using sort program:      ", config.uses_qsort() ? "QSORT" : "SORTF");
  console.print_line(" ");
}

// How far a run came: what the fatal-error handler and the line on standard
// error need to know.
struct RunProgress {
  RunStage stage = RunStage::kStarting;
  std::optional<RunConfig> config;
};

// The run up to its end-of-run point. Returns the line for standard error
// when the sort selector is refused, and "" when the run completed.
std::string run_until_end(RunContext& context, RunProgress& progress) {
  Console& console = context.console;
  console.print_line(kBanner);
  console.print_line(" ");

  // The stage is set before the configuration is read, so a not-found error from read_config gets
  // the configuration block from report_fatal.
  progress.stage = RunStage::kConfiguration;
  context.check_for_break();
  // emplace keeps the configuration in progress, so a later RunError's failure line can name its
  // files. It stays empty when read_config throws, and then a null pointer is passed instead.
  const RunConfig& config = progress.config.emplace(read_config(context.files));
  if (!sort_selector_valid(config)) {
    console.print_line("Your config file does not properly specify the use of SORTF or QSORT.");
    console.print_line("Please redo the config file and run the program again.");
    return sort_selector_failure_line(config);
  }
  print_settings(console, config);

  // From here a not-found error is reported as a missing USERS file.
  progress.stage = RunStage::kUsersFile;
  run_phases(context, config);
  return std::string();
}

void end_of_run(Console& console) {
  console.end_line();
  console.print_line("Program run terminated.");
  console.flush();
}

void report_failure(OutputSink& standard_error, const std::string& line) {
  standard_error.write(line);
  standard_error.flush();
}

}  // namespace

int run_teldup(RunContext& context, OutputSink& standard_error) {
  Console& console = context.console;
  console.clear();
  RunProgress progress;
  std::string failure;
  try {
    failure = run_until_end(context, progress);
  } catch (const RunError& error) {
    report_fatal(console, error.number(), progress.stage);
    failure = failure_line(error, progress.config ? &*progress.config : nullptr);
  } catch (const std::bad_alloc&) {
    report_fatal(console, ErrorNumber::kOutOfMemory, progress.stage);
    failure = failure_line(RunError(ErrorNumber::kOutOfMemory, "not enough memory"), nullptr);
  } catch (const BreakRequested& stop) {
    console.print("*Break*");
    console.end_line();
    console.flush();
    // A break skips the end-of-run lines and writes nothing on standard error. Its status follows
    // the kind of stop, 130 for a plain break.
    return exit_status_for(stop.request());
  } catch (const ConsoleUnwritable& lost) {
    // The console is gone, so the reason goes straight to standard error and the end-of-run lines
    // are not attempted.
    report_failure(standard_error, console_failure_line(lost.what()));
    return kExitFailed;
  }
  end_of_run(console);
  // A run whose transcript could not be shown has not reported its result.
  if (failure.empty() && !console.output_failure().empty()) {
    failure = console_failure_line(console.output_failure());
  }
  if (failure.empty()) return kExitCompleted;
  report_failure(standard_error, failure);
  return kExitFailed;
}

}  // namespace teldup
