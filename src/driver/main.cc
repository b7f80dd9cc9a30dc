// teldup: finds the users of a PCBoard board who share a phone number or a
// password. Ignores its arguments (but for a lone --help or --version);
// everything it needs comes from TELDUP.CFG in the current directory.

#include <cstdio>
#include <memory>
#include <string>

#include "driver/program_arguments.h"
#include "driver/run.h"
#include "platform/platform.h"
#include "sort/system_command_interpreter.h"

namespace {

// Status 0 when all of `text` reached standard output, 1 when not.
int print_text(const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return written && std::fflush(stdout) == 0 ? teldup::kExitCompleted : teldup::kExitFailed;
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace teldup;
  if (const auto text = text_asked_for(argc, argv)) return print_text(*text);
  const std::unique_ptr<Platform> platform = make_native_platform();
  const BreakSignal& break_signal = platform->break_signal();
  const std::unique_ptr<ConsoleDevice> device = platform->console_device();
  Console console(*device);
  SystemCommandInterpreter commands(platform->files(), console, platform->launcher(), break_signal);
  RunContext context{platform->files(), console, commands, break_signal};
  const int status = run_teldup(context, platform->standard_error());
  console.flush();
  return status;
}
