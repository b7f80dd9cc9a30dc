#include "records/listing_line.h"

#include <algorithm>
#include <charconv>

namespace teldup {
namespace {

ListingLine line_of(char filler) {
  ListingLine line;
  std::fill(line.begin(), line.begin() + line_layout::kVisibleLength, filler);
  line[78] = '\r';
  line[79] = '\n';
  return line;
}

// Copies `text` into `field`, left-justified; the field is blank already,
// and text longer than the field is cut.
void put_text(ListingLine& line, LineField field, std::string_view text) {
  std::copy_n(text.data(), std::min(text.size(), field.width), line.begin() + field.offset());
}

void put_security_level(ListingLine& line, uint8_t level) {
  char* field = line.data() + line_layout::kSecurity.offset();
  std::to_chars(field, field + line_layout::kSecurity.width, level);
}

// YYMMDD becomes MM-DD-YY; the characters are moved, never checked.
void put_date(ListingLine& line, std::string_view yymmdd) {
  const char converted[] = {yymmdd[2], yymmdd[3], '-',       yymmdd[4],
                            yymmdd[5], '-',       yymmdd[0], yymmdd[1]};
  put_text(line, line_layout::kDate, std::string_view(converted, sizeof converted));
}

void put_phone_and_source(ListingLine& line, const PhoneKey& key, std::string_view tag) {
  put_text(line, line_layout::kPhoneKey, key_text(key));
  const LineField after_key{line_layout::kPhoneKey.first_column + kPhoneKeyLength,
                            line_layout::kPhoneAndSource.width - kPhoneKeyLength};
  put_text(line, after_key, tag);
}

// A LF byte copied from the record would end the line early for every
// program that reads lines (the sort programs), and misframe every line
// after it; it is shown as "?" instead. Every other byte stays as it is.
void keep_one_line(ListingLine& line, size_t offset, size_t width) {
  std::replace(line.begin() + offset, line.begin() + offset + width, '\n', '?');
}

}  // namespace

ListingLine user_line(const UserRecord& user) {
  ListingLine line = line_of(' ');
  put_text(line, line_layout::kName, user.name());
  put_security_level(line, user.security_level());
  // The password field's two last columns stay blank.
  put_text(line, line_layout::kPassword, user.password());
  put_date(line, user.date());
  keep_one_line(line, 0, line_layout::kVisibleLength);
  return line;
}

ListingLine with_phone(ListingLine line, const PhoneKey& key, std::string_view tag) {
  const LineField field = line_layout::kPhoneAndSource;
  std::fill_n(line.begin() + field.offset(), field.width, ' ');
  put_phone_and_source(line, key, tag);
  keep_one_line(line, field.offset(), field.width);
  return line;
}

ListingLine build_listing_line(const UserRecord& user, const PhoneKey& key, std::string_view tag) {
  return with_phone(user_line(user), key, tag);
}

ListingLine make_separator_line() { return line_of('*'); }

ListingLine make_title_line(std::string_view title) {
  ListingLine line = line_of(' ');
  const size_t length = std::min(title.size(), line_layout::kVisibleLength);
  std::copy_n(title.data(), length, line.begin());
  return line;
}

}  // namespace teldup
