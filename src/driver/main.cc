// teldup: finds the users of a PCBoard board who share a phone number or a
// password. Ignores its arguments (but for a lone --help or --version);
// everything it needs comes from TELDUP.CFG in the current directory.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "driver/program_arguments.h"
#include "driver/run.h"
#include "platform/posix_break_signal.h"
#include "platform/posix_file_system.h"
#include "platform/posix_output_sink.h"
#include "platform/posix_process_launcher.h"
#include "platform/posix_terminal_check.h"
#include "platform/terminal_console_device.h"
#include "platform/transcript_console_device.h"
#include "sort/system_command_interpreter.h"

namespace {

int64_t monotonic_milliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::unique_ptr<teldup::ConsoleDevice> console_device_for(teldup::PosixOutputSink& output) {
  if (teldup::is_smart_terminal(output.is_terminal(), std::getenv("TERM"))) {
    return std::make_unique<teldup::TerminalConsoleDevice>(output, monotonic_milliseconds);
  }
  return std::make_unique<teldup::TranscriptConsoleDevice>(output);
}

// Status 0 when all of `text` reached standard output, 1 when not.
int print_text(const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return written && std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace teldup;
  if (const auto text = text_asked_for(argc, argv)) return print_text(*text);
  PosixBreakSignal break_signal;
  PosixOutputSink output(1);
  PosixOutputSink standard_error(2);
  const auto device = console_device_for(output);
  Console console(*device);
  PosixFileSystem files;
  PosixProcessLauncher launcher;
  SystemCommandInterpreter commands(files, console, launcher, break_signal);
  RunContext context{files, console, commands, break_signal};
  const int status = run_teldup(context, standard_error);
  console.flush();
  return status;
}
