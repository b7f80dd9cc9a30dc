// teldup: finds the users of a PCBoard board who share a phone number or a
// password. Ignores its arguments (but for a lone --help or --version);
// everything it needs comes from TELDUP.CFG in the current directory.

#include <memory>
#include <string>

#include "driver/program_arguments.h"
#include "driver/run.h"
#include "platform/platform.h"
#include "sort/system_command_interpreter.h"

namespace {

// Status 0 when all of `text` reached `output`, 1 when not.
int print_text(teldup::OutputSink& output, const std::string& text) {
  output.write(text);
  output.flush();
  return output.failure().empty() ? teldup::kExitCompleted : teldup::kExitFailed;
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace teldup;
  const std::unique_ptr<Platform> platform = make_native_platform();
  if (const auto text = text_asked_for(argc, argv)) {
    return print_text(platform->standard_output(), *text);
  }
  const BreakSignal& break_signal = platform->break_signal();
  const std::unique_ptr<ConsoleDevice> device = platform->console_device();
  Console console(*device);
  SystemCommandInterpreter commands(platform->files(), console, platform->launcher(), break_signal);
  RunContext context{platform->files(), console, commands, break_signal};
  const int status = run_teldup(context, platform->standard_error());
  console.flush();
  return status;
}
