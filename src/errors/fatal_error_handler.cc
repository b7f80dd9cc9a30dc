/*
 * Chooses the fatal-error block from the error number and the run stage. Errors 52 and 53 get a
 * block naming the configuration file or the USERS file, depending on the stage. Errors 62 and 64
 * get blocks of their own, and the rest get the general block showing the error code. Every block
 * ends with the halting line.
 */
#include "errors/fatal_error_handler.h"

namespace teldup {
namespace {

constexpr char kHalting[] = "Program execution halting.";

bool is_not_found(ErrorNumber error) {
  return error == ErrorNumber::kBadFileNameOrNumber || error == ErrorNumber::kFileNotFound;
}

void print_block(Console& console, std::initializer_list<const char*> lines) {
  for (const char* line : lines) console.print_line(line);
}

}  // namespace

void report_fatal(Console& console, ErrorNumber error, RunStage stage) {
  // The past-end-of-file and bad-name blocks apply in any stage. A not-found error at kStarting
  // falls through to the general block, as does a full disk, 61, which shows its number after
  // "Error code = ".
  if (stage == RunStage::kConfiguration && is_not_found(error)) {
    print_block(console, {"ERR-F, Fatal Error: File Not Found", " ",
                          "Please make sure that the configuration file, TELDUP.CFG,",
                          "exists in the current directory.", kHalting});
  } else if (stage == RunStage::kUsersFile && is_not_found(error)) {
    print_block(console,
                {"ERR-F, Fatal Error: File Not Found", " ",
                 "The USERS file named in the configuration file does not exist.",
                 "Please edit TELDUP.CFG so that its first line names the USERS file.",
                 kHalting});
  } else if (error == ErrorNumber::kInputPastEndOfFile) {
    print_block(console, {"ERR-F, Fatal Error - Attempt to read past end of file", " ",
                          "The configuration file, TELDUP.CFG, is incomplete.",
                          "Please edit it so that it has the required number of lines.",
                          kHalting});
  } else if (error == ErrorNumber::kBadFileName) {
    print_block(console, {"ERR-F, Fatal Error - Bad File Name", " ",
                          "One of the file names given in the configuration file is invalid.",
                          "Change that name to a valid DOS file name.", kHalting});
  } else {
    print_block(console, {"ERR-F, Fatal Error - Unspecified error encountered", " "});
    console.print("Error code = ");
    console.print_number(static_cast<int>(error));
    console.end_line();
    console.print_line(kHalting);
  }
}

}  // namespace teldup
