/*
 * Builds the one-line failure messages, each prefixed with "teldup" by error_line. failure_line
 * writes the error's number, then either the failed file operation (verb, the path's role in the
 * run, the path and the system's reason) or the error's own text. The other two functions cover a
 * sort selector that is neither S nor Q, and a console that can no longer be written.
 */
#include "driver/failure_line.h"

#include "config/config_reader.h"
#include "errors/error_line.h"
#include "records/replacement_file.h"
#include "records/work_files.h"

namespace teldup {
namespace {

const char* verb_for(FileOperation operation) {
  switch (operation) {
    case FileOperation::kOpen:
      return "cannot open";
    case FileOperation::kRead:
      return "cannot read";
    case FileOperation::kWrite:
      return "cannot write";
    case FileOperation::kClose:
      return "cannot finish writing";
    case FileOperation::kRemove:
      return "cannot delete";
    case FileOperation::kRename:
      return "cannot replace";
  }
  // Reached only for a value outside the six listed operations.
  return "cannot use";
}

// What `path` is to the run, followed by a blank; "" for a file the run does
// not name.
std::string role_of(const std::string& path, const RunConfig* config) {
  // These names are checked before `config`, so they get a role even when the configuration has
  // not been read.
  if (path == kConfigFileName) return "the configuration file ";
  if (path == kExtractionWorkFile || path == kPhoneSortedWorkFile) return "the work file ";
  if (config == nullptr) return "";
  // The first match wins: a path equal to both the USERS file and an output is called the USERS
  // file.
  if (path == config->users_file) return "the USERS file ";
  if (path == config->listing_file) return "the listing file ";
  if (path == config->report_file) return "the report file ";
  // The append file is named only when the configuration asks for appending.
  if (path == config->append_file && config->append_requested()) return "the append file ";
  if (ReplacementFile::is_new_name_for(path, config->listing_file)) return "the new listing file ";
  if (ReplacementFile::is_new_name_for(path, config->report_file)) return "the new report file ";
  return "";
}

}  // namespace

std::string failure_line(const RunError& error, const RunConfig* config) {
  std::string line = "error " + std::to_string(static_cast<int>(error.number())) + ": ";
  if (const auto& file = error.file_failure()) {
    line += verb_for(file->operation) + std::string(" ") + role_of(file->path, config) +
            file->path + ": " + file->reason;
  } else {
    // With no file failure, the error's own text follows "error N: " unchanged.
    line += error.what();
  }
  return error_line("teldup", line);
}

std::string sort_selector_failure_line(const RunConfig& config) {
  return error_line("teldup",
                    "the sort program named in TELDUP.CFG is neither S (SORTF) nor Q (QSORT): \"" +
                        config.sort_selector + "\"");
}

std::string console_failure_line(const std::string& reason) {
  return error_line("teldup", "the console can no longer be written: " + reason);
}

}  // namespace teldup
