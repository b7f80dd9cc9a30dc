/*
 * Decides whether a command line asks for a text instead of a run. Only one argument after the
 * program name, equal byte for byte to "--help" or "--version", gets the usage or the version
 * line.
 */
#include "driver/program_arguments.h"

#include <string_view>

namespace teldup {

namespace {

constexpr const char* kUsage =
    "Usage: teldup\n"
    "Finds the users of a PCBoard 14.x bulletin-board system who share a phone\n"
    "number or a password. Run it in the folder that holds its configuration file,\n"
    "TELDUP.CFG: it reads the USERS file named there and writes the listing file\n"
    "and the report file named there. It asks no questions and ignores its\n"
    "arguments, except a lone --help (this text) or --version.\n"
    "The manual: man teldup\n";

}  // namespace

std::optional<std::string> text_asked_for(int count, const char* const* arguments) {
  // Any count but 2 returns before `arguments` is read, so a count of 0 with a null pointer is a
  // run.
  if (count != 2) return std::nullopt;
  const std::string_view only = arguments[1];
  if (only == "--help") return std::string(kUsage);
  if (only == "--version") return std::string("teldup " TELDUP_VERSION "\n");
  return std::nullopt;
}

}  // namespace teldup
