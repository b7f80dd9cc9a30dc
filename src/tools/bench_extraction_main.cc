// Runs the extraction pass alone, in the current directory, and tells how
// long it took: the USERS file becomes REPORT.$$$ as in a run of teldup.
//
//   bench_extraction USERS_PATH [LOCAL_AREA_CODE]

#include <chrono>
#include <cstdio>
#include <memory>

#include "driver/console.h"
#include "driver/run_context.h"
#include "errors/run_error.h"
#include "extract/extraction_pass.h"
#include "platform/posix_break_signal.h"
#include "platform/posix_file_system.h"
#include "platform/posix_output_sink.h"
#include "platform/terminal_console_device.h"
#include "platform/transcript_console_device.h"

namespace teldup {
namespace {

// The extraction pass runs no commands.
class NoCommands : public CommandInterpreter {
 public:
  // Any command the pass asks for raises RunError, which run() reports like any other error,
  // ending with status 1.
  void run_command(const std::string& text) override {
    throw RunError(ErrorNumber::kIllegalFunctionCall, text + ": no commands in this benchmark");
  }
};

// The terminal device's clock. steady_clock's epoch is unspecified, so only differences between
// its readings mean anything.
int64_t monotonic_milliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int run(const char* users_path, const char* local_area_code) {
  PosixFileSystem files;
  PosixOutputSink sink(1);
  std::unique_ptr<ConsoleDevice> device;
  // Output to a terminal goes through TerminalConsoleDevice; when descriptor 1 is redirected, the
  // plain transcript device writes it instead.
  if (sink.is_terminal()) {
    device = std::make_unique<TerminalConsoleDevice>(sink, monotonic_milliseconds);
  } else {
    device = std::make_unique<TranscriptConsoleDevice>(sink);
  }
  Console console(*device);
  NoCommands commands;
  PosixBreakSignal break_signal;
  RunContext context{files, console, commands, break_signal};
  RunConfig config;
  config.users_file = users_path;
  config.local_area_code = local_area_code;

  // Timing covers only the pass, not the setup above.
  const auto start = std::chrono::steady_clock::now();
  try {
    run_extraction_pass(context, config);
  } catch (const RunError& error) {
    // Flushing first writes any unended console row to stdout before the error reaches stderr.
    console.flush();
    std::fprintf(stderr, "bench_extraction: error %d: %s\n", static_cast<int>(error.number()),
                 error.what());
    return 1;
  }
  console.flush();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  // The time goes to stderr, so it stays out of the console output on stdout.
  std::fprintf(stderr, "extraction: %.3f s\n", elapsed.count());
  return 0;
}

}  // namespace
}  // namespace teldup

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("Usage: bench_extraction USERS_PATH [LOCAL_AREA_CODE]\n", stderr);
    return 2;
  }
  // The local area code is 303 when none is given.
  return teldup::run(argv[1], argc == 3 ? argv[2] : "303");
}
