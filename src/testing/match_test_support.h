#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "records/listing_line.h"

namespace teldup {

// A listing line for tests: `name` in columns 1–25, `phone_key` and `tag` from
// column 31, `password` (12 bytes and two blanks) in columns 57–70, every
// other column blank, then CR LF.
inline ListingLine test_line(std::string_view name, std::string_view phone_key,
                             std::string_view password = "SECRET",
                             std::string_view tag = " - HOM") {
  ListingLine line;
  std::fill(line.begin(), line.end(), ' ');
  const auto put = [&line](LineField field, std::string_view text) {
    std::copy_n(text.data(), std::min(text.size(), field.width), line.begin() + field.offset());
  };
  put(line_layout::kName, name);
  put(line_layout::kPhoneAndSource, std::string(phone_key) + std::string(tag));
  put(line_layout::kPassword, password);
  line[78] = '\r';
  line[79] = '\n';
  return line;
}

// The bytes of a file holding `lines`.
inline std::string file_of(const std::vector<ListingLine>& lines) {
  std::string bytes;
  for (const ListingLine& line : lines) bytes.append(line.data(), line.size());
  return bytes;
}

// `first` followed by `second`.
inline std::vector<ListingLine> joined(std::vector<ListingLine> first,
                                       const std::vector<ListingLine>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

}  // namespace teldup
