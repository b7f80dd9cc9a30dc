#pragma once

#include <string>

namespace teldup {

// The seven configuration items, as read from TELDUP.CFG.
struct RunConfig {
  std::string users_file;       // item 1
  std::string listing_file;     // item 2
  std::string report_file;      // item 3
  std::string local_area_code;  // item 4
  std::string sort_selector;    // item 5, upper-cased (a–z only)
  std::string append_flag;      // item 6, upper-cased (a–z only)
  std::string append_file;      // item 7, read only when item 6 is "Y"

  bool append_requested() const { return append_flag == "Y"; }
  bool uses_qsort() const { return sort_selector == "Q"; }
};

// True when the sort selector is "Q" or "S".
inline bool sort_selector_valid(const RunConfig& config) {
  return config.sort_selector == "Q" || config.sort_selector == "S";
}

}  // namespace teldup
