#include "driver/run.h"

#include <new>

#include "config/config_reader.h"
#include "driver/phases.h"
#include "errors/fatal_error_handler.h"

namespace teldup {
namespace {

constexpr char kBanner[] =
    "TELDUP - PCBoard 14.x User File Phone Number Comparator, Version 1.8";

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

// The run up to its end-of-run point; `stage` follows it for the
// fatal-error handler.
int run_until_end(RunContext& context, RunStage& stage) {
  Console& console = context.console;
  console.print_line(kBanner);
  console.print_line(" ");

  stage = RunStage::kConfiguration;
  context.check_for_break();
  const RunConfig config = read_config(context.files);
  if (!sort_selector_valid(config)) {
    console.print_line("Your config file does not properly specify the use of SORTF or QSORT.");
    console.print_line("Please redo the config file and run the program again.");
    return kExitFailed;
  }
  print_settings(console, config);

  stage = RunStage::kUsersFile;
  run_phases(context, config);
  return kExitCompleted;
}

void end_of_run(Console& console) {
  console.end_line();
  console.print_line("Program run terminated.");
  console.flush();
}

}  // namespace

int run_teldup(RunContext& context) {
  Console& console = context.console;
  console.clear();
  RunStage stage = RunStage::kStarting;
  int status;
  try {
    status = run_until_end(context, stage);
  } catch (const RunError& error) {
    report_fatal(console, error.number(), stage);
    status = kExitFailed;
  } catch (const std::bad_alloc&) {
    report_fatal(console, ErrorNumber::kOutOfMemory, stage);
    status = kExitFailed;
  } catch (const BreakRequested& stop) {
    console.print("*Break*");
    console.end_line();
    console.flush();
    return exit_status_for(stop.request());
  }
  end_of_run(console);
  return status;
}

}  // namespace teldup
