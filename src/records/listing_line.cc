#include "records/listing_line.h"

#include <algorithm>

namespace teldup {
namespace {

ListingLine line_of(char filler) {
  ListingLine line;
  std::fill(line.begin(), line.begin() + line_layout::kVisibleLength, filler);
  line[78] = '\r';
  line[79] = '\n';
  return line;
}

}  // namespace

ListingLine make_separator_line() { return line_of('*'); }

ListingLine make_title_line(std::string_view title) {
  ListingLine line = line_of(' ');
  const size_t length = std::min(title.size(), line_layout::kVisibleLength);
  std::copy_n(title.data(), length, line.begin());
  return line;
}

}  // namespace teldup
