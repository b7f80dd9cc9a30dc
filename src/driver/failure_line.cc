#include "driver/failure_line.h"

#include "config/config_reader.h"
#include "records/replacement_file.h"
#include "records/work_files.h"

namespace teldup {
namespace {

std::string one_line(const std::string& text) {
  std::string line;
  for (const char byte : text) line += static_cast<unsigned char>(byte) < 0x20 ? '?' : byte;
  return "teldup: " + line + "\n";
}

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
  return "cannot use";
}

bool is_new_version_of(const std::string& path, const std::string& configured) {
  const std::string prefix = configured + ReplacementFile::kNewNameSuffix;
  return !configured.empty() && path.compare(0, prefix.size(), prefix) == 0;
}

// What `path` is to the run, followed by a blank; "" for a file the run does
// not name.
std::string role_of(const std::string& path, const RunConfig* config) {
  if (path == kConfigFileName) return "the configuration file ";
  if (path == kExtractionWorkFile || path == kPhoneSortedWorkFile) return "the work file ";
  if (config == nullptr) return "";
  if (path == config->users_file) return "the USERS file ";
  if (path == config->listing_file) return "the listing file ";
  if (path == config->report_file) return "the report file ";
  if (path == config->append_file && config->append_requested()) return "the append file ";
  if (is_new_version_of(path, config->listing_file)) return "the new listing file ";
  if (is_new_version_of(path, config->report_file)) return "the new report file ";
  return "";
}

}  // namespace

std::string failure_line(const RunError& error, const RunConfig* config) {
  std::string line = "error " + std::to_string(static_cast<int>(error.number())) + ": ";
  if (const auto& file = error.file_failure()) {
    line += verb_for(file->operation) + std::string(" ") + role_of(file->path, config) +
            file->path + ": " + file->reason;
  } else {
    line += error.what();
  }
  return one_line(line);
}

std::string sort_selector_failure_line(const RunConfig& config) {
  return one_line("the sort program named in TELDUP.CFG is neither S (SORTF) nor Q (QSORT): \"" +
                  config.sort_selector + "\"");
}

std::string console_failure_line(const std::string& reason) {
  return one_line("the console can no longer be written: " + reason);
}

}  // namespace teldup
