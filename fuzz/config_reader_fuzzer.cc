// Any bytes as TELDUP.CFG: reading them either gives a RunConfig or raises
// error 62 (too few items), never anything else. The items read hold no NUL
// and no Ctrl-Z byte, the two switches are upper-cased, the append file is
// read only when appending is asked for, and the items, written back as
// quoted lines, read back unchanged.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/config_reader.h"
#include "errors/run_error.h"
#include "testing/fake_file_system.h"
#include "property_check.h"

namespace teldup {
namespace {

constexpr char kCtrlZ = 26;

std::optional<RunConfig> read_config_file(const std::string& bytes) {
  FakeFileSystem files;
  files.add_file(kConfigFileName, bytes);
  try {
    RunConfig config = read_config(files);
    check_property(files.contents(kConfigFileName) == bytes, "TELDUP.CFG is left as it was");
    return config;
  } catch (const RunError& error) {
    check_property(error.number() == ErrorNumber::kInputPastEndOfFile,
                   "the only failure of a readable file is error 62");
    return std::nullopt;
  }
}

std::vector<std::string> items_of(const RunConfig& config) {
  return {config.users_file,    config.listing_file, config.report_file, config.local_area_code,
          config.sort_selector, config.append_flag,  config.append_file};
}

bool holds_lower_case_letter(const std::string& item) {
  return item.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos;
}

// The same items, each quoted on a line of its own; item 7 only when it is read.
std::string as_quoted_lines(const RunConfig& config) {
  std::vector<std::string> items = items_of(config);
  if (!config.append_requested()) items.pop_back();
  std::string bytes;
  for (const std::string& item : items) bytes += '"' + item + "\"\r\n";
  return bytes;
}

void check_config_file(const std::string& bytes) {
  const std::optional<RunConfig> config = read_config_file(bytes);
  if (!config) return;
  size_t item_bytes = 0;
  bool quotable = true;
  for (const std::string& item : items_of(*config)) {
    check_property(item.find('\0') == std::string::npos, "no item holds a NUL byte");
    check_property(item.find(kCtrlZ) == std::string::npos, "no item holds a Ctrl-Z byte");
    quotable = quotable && item.find('"') == std::string::npos;
    item_bytes += item.size();
  }
  check_property(item_bytes <= bytes.size(), "items hold no byte that the file does not");
  check_property(!holds_lower_case_letter(config->sort_selector) &&
                     !holds_lower_case_letter(config->append_flag),
                 "the sort selector and the append flag are upper-cased");
  check_property(config->append_requested() || config->append_file.empty(),
                 "the append file is read only when appending is asked for");
  if (!quotable) return;
  const std::optional<RunConfig> reread = read_config_file(as_quoted_lines(*config));
  check_property(reread && items_of(*reread) == items_of(*config),
                 "the items, quoted one per line, read back unchanged");
}

}  // namespace
}  // namespace teldup

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  teldup::check_config_file(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
