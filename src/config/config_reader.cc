/*
 * Loads TELDUP.CFG whole into memory and pulls its items in fixed order into a RunConfig,
 * upper-casing the sort selector and the append flag.
 */
#include "config/config_reader.h"

#include <string>

#include "config/config_item_reader.h"

namespace teldup {
namespace {

std::string read_whole_file(RandomAccessFile& file) {
  std::string bytes(file.size(), '\0');
  // Shrinking to the count read_at reports leaves no trailing NULs after a short read.
  bytes.resize(file.read_at(0, bytes.data(), bytes.size()));
  return bytes;
}

std::string upper_cased(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

RunConfig read_config(FileSystem& files) {
  auto file = files.open_for_reading(kConfigFileName);
  const std::string bytes = read_whole_file(*file);
  ConfigItemReader items(bytes);
  RunConfig config;
  config.users_file = items.read_item();
  config.listing_file = items.read_item();
  config.report_file = items.read_item();
  config.local_area_code = items.read_item();
  config.sort_selector = upper_cased(items.read_item());
  config.append_flag = upper_cased(items.read_item());
  // Compared after upper-casing, so "y" also reads item 7.
  if (config.append_requested()) config.append_file = items.read_item();
  file->close();
  return config;
}

}  // namespace teldup
