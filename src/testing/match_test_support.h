#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "errors/error_number.h"
#include "errors/file_operation.h"
#include "records/listing_line.h"
#include "testing/end_to_end_fixture.h"

namespace teldup {

// A listing line for tests: `name`, `phone_key` followed by `tag`, and
// `password`, in their columns, every other column blank, then CR LF.
inline ListingLine test_line(std::string_view name, std::string_view phone_key,
                             std::string_view password = "SECRET",
                             std::string_view tag = " - HOM") {
  const std::string text =
      listing_line(name, "", std::string(phone_key) + std::string(tag), password, "");
  ListingLine line;
  std::copy(text.begin(), text.end(), line.begin());
  return line;
}

// A failure the platform reports for `operation` on `path`.
struct FailureCase {
  const char* path;
  FileOperation operation;
  ErrorNumber failure;
};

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
