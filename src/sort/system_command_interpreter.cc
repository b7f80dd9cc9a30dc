/*
 * Runs one command text for the sort phases. A text longer than kLongestCommand is refused before
 * anything starts. Otherwise a non-empty COMSPEC receives "/C" and the whole text. Without
 * COMSPEC, the text is split into words and either handled by the built-in COPY or run as a
 * program found by find_program. Every failure goes through fail(), so callers see RunError 5
 * whatever went wrong, and the console is flushed before any program starts.
 */
#include "sort/system_command_interpreter.h"

#include "errors/run_error.h"
#include "sort/builtin_copy.h"
#include "sort/command_words.h"
#include "sort/program_lookup.h"

namespace teldup {
namespace {

// Every failure of this interpreter raises the same error number; only the message tells the cases
// apart.
[[noreturn]] void fail(const std::string& why) {
  throw RunError(ErrorNumber::kIllegalFunctionCall, why);
}

}  // namespace

void SystemCommandInterpreter::run_command(const std::string& text) {
  // Checked on the whole text before COMSPEC is read, so an over-long command starts nothing on
  // either path: 124 characters pass, 125 do not.
  if (text.size() > kLongestCommand) {
    fail("command longer than " + std::to_string(kLongestCommand) + " characters: " + text);
  }
  const std::string comspec = launcher_.comspec();
  if (!comspec.empty()) {
    run_program(comspec, {"/C", text});
  } else {
    run_words(split_at_blanks(text));
  }
}

void SystemCommandInterpreter::run_words(const std::vector<std::string>& words) {
  // An empty text runs nothing and succeeds.
  if (words.empty()) return;
  const std::vector<std::string> arguments(words.begin() + 1, words.end());
  // Only the first word is compared, lower-cased, so COPY, copy and Copy all take the built-in
  // path and no program is looked up.
  if (lower_case(words.front()) == "copy") {
    if (!run_builtin_copy(arguments, files_, console_, break_signal_)) fail("COPY failed");
    return;
  }
  const std::optional<std::string> program = find_program(words.front(), launcher_);
  // A word naming no program prints the DOS message before failing, so the operator sees it on the
  // console as well as in the error.
  if (!program) {
    console_.print_line("Bad command or file name");
    fail("no program named " + words.front());
  }
  run_program(*program, arguments);
}

void SystemCommandInterpreter::run_program(const std::string& program,
                                           const std::vector<std::string>& arguments) {
  // The program writes to the same standard output: everything the console
  // holds must be out before it starts.
  console_.flush();
  const std::optional<int> status = launcher_.run(program, arguments, break_signal_);
  // No status means the program could not be started at all, which is reported apart from a
  // program that ran and failed.
  if (!status) {
    console_.print_line("Cannot start " + program);
    fail("could not start " + program);
  }
  if (*status != 0) fail(program + " ended with status " + std::to_string(*status));
}

}  // namespace teldup
