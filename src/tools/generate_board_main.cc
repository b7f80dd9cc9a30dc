// generate_board: writes a synthetic PCBoard USERS file, reproducible from a
// seed, for demonstrations, tests and benchmarks.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "errors/exit_status.h"
#include "errors/run_error.h"
#include "platform/path_rules.h"
#include "platform/platform.h"
#include "tools/board_files.h"

namespace teldup {
namespace {

// Printed to stdout for --help, and to stderr after a command line that cannot be used.
constexpr char kUsage[] =
    "Usage: generate_board --users N --output PATH [--seed S] [--area-code CODE] [--config]\n"
    "\n"
    "Writes a USERS file of N made-up PCBoard 14.x users (400-byte records) to PATH,\n"
    "replacing any file there. The same N, seed and area code always give the same file.\n"
    "\n"
    "  --users N         number of user records (0 or more)\n"
    "  --output PATH     the USERS file to write\n"
    "  --seed S          seed of the made-up data (default 1)\n"
    "  --area-code CODE  the board's local area code, three characters (default 303)\n"
    "  --config          also write TELDUP.CFG, with CR LF line ends, in the folder of\n"
    "                    PATH: the USERS file, LISTING.TXT, REPORT.TXT, the area code,\n"
    "                    S (SORTF) and N (no append file)\n"
    "  --help            show this text\n";

struct Arguments {
  BoardSettings settings;
  std::string output;
  bool write_config = false;
};

// Requiring a leading digit refuses what strtoull would otherwise accept, such as leading blanks
// or a sign ("-1" would wrap to a huge count). The end and errno checks refuse trailing text and
// out-of-range values. For example, "12x" stops at 'x' and gives nothing, and "" fails the first
// check.
std::optional<uint64_t> parse_count(const char* text) {
  if (*text < '0' || *text > '9') return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (*end != '\0' || errno != 0) return std::nullopt;
  return value;
}

// Reads the command line; prints the problem and returns nothing when it is
// not usable.
std::optional<Arguments> parse_arguments(int argc, char** argv) {
  Arguments arguments;
  bool has_users = false;
  // Options may come in any order, and a repeated option overrides the earlier one.
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    // --config is the only option without a value; it needs no following word.
    if (option == "--config") {
      arguments.write_config = true;
      continue;
    }
    // Every other option needs the next word, so any option left last, even an unknown one, is
    // reported as needing a value.
    if (i + 1 == argc) {
      std::fprintf(stderr, "generate_board: %s needs a value\n", option.c_str());
      return std::nullopt;
    }
    // The value is consumed here, so the loop resumes after it; a value that starts with "--" is
    // still taken as the value.
    const char* value = argv[++i];
    if (option == "--users" || option == "--seed") {
      const std::optional<uint64_t> number = parse_count(value);
      if (!number) {
        std::fprintf(stderr, "generate_board: %s wants a whole number, not \"%s\"\n",
                     option.c_str(), value);
        return std::nullopt;
      }
      (option == "--users" ? arguments.settings.users : arguments.settings.seed) = *number;
      // Tracked apart from the count, because --users 0 is valid and could not be told from the
      // default of 0.
      has_users = has_users || option == "--users";
    } else if (option == "--output") {
      arguments.output = value;
    } else if (option == "--area-code") {
      arguments.settings.local_area_code = value;
    } else {
      std::fprintf(stderr, "generate_board: unknown option %s\n", option.c_str());
      return std::nullopt;
    }
  }
  // An empty path given with --output is refused as well.
  if (!has_users || arguments.output.empty()) {
    std::fprintf(stderr, "generate_board: --users and --output are required\n");
    return std::nullopt;
  }
  // Only the length is checked; the characters themselves may be anything.
  if (arguments.settings.local_area_code.size() != 3) {
    std::fprintf(stderr, "generate_board: the area code must be three characters\n");
    return std::nullopt;
  }
  return arguments;
}

void write_board(const Arguments& arguments) {
  const std::unique_ptr<Platform> platform = make_native_platform();
  FileSystem& files = platform->files();
  write_users_file(files, arguments.output, arguments.settings);
  std::printf("%llu users written to %s\n",
              static_cast<unsigned long long>(arguments.settings.users), arguments.output.c_str());
  if (!arguments.write_config) return;
  // The folder is the part of the path before path_rules::name_start, and the users name is the
  // rest. The configuration therefore names the USERS file relative to the folder it is written
  // in.
  const std::string folder = arguments.output.substr(0, path_rules::name_start(arguments.output));
  const std::string users_name = arguments.output.substr(folder.size());
  write_text_file(files, folder + "TELDUP.CFG", board_config_text(users_name, arguments.settings));
  std::printf("configuration written to %sTELDUP.CFG\n", folder.c_str());
}

}  // namespace
}  // namespace teldup

int main(int argc, char** argv) {
  // --help is looked for anywhere before parsing, so it wins over any other problem, even when it
  // stands as the value of another option.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(teldup::kUsage, stdout);
      return teldup::kExitCompleted;
    }
  }
  const std::optional<teldup::Arguments> arguments = teldup::parse_arguments(argc, argv);
  if (!arguments) {
    std::fputs(teldup::kUsage, stderr);
    return teldup::kExitUsage;
  }
  try {
    teldup::write_board(*arguments);
  } catch (const teldup::RunError& error) {
    std::fprintf(stderr, "generate_board: %s\n", error.what());
    return teldup::kExitFailed;
  }
  return teldup::kExitCompleted;
}
