/*
 * Builds listing lines from a fixture USERS record and checks each column range, with column c at
 * string index c - 1. Further cases cover LF replacement, security levels in decimal, the date
 * reordering, where the tags land, filler bytes copied as they are, and the title and separator
 * lines.
 */
#include "records/listing_line.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/user_record_fixture.h"

namespace teldup {
namespace {

std::string text_of(const ListingLine& line) { return std::string(line.begin(), line.end()); }

// Every call passes exactly 12 characters, so every byte of the key is set.
PhoneKey key(std::string_view text) {
  PhoneKey key;
  text.copy(key.data(), key.size());
  return key;
}

// Gives the whole 80 bytes as a string, so substr offsets are column numbers minus one.
std::string line_of(const std::string& record, std::string_view tag = source_tag::kBusiness) {
  return text_of(build_listing_line(user_record_from(record), key("303 555 0123"), tag));
}

TEST(ListingLineTest, EveryColumnOfALineBuiltFromARecord) {
  EXPECT_EQ(std::string("ALICE ANDERSON           ")  // 1–25 name
                + "10   "                             // 26–30 security level
                + "303 555 0123 - BUS        "        // 31–56 phone key and source tag
                + "SWORDFISH     "                    // 57–70 password and two spaces
                + "02-15-93"                          // 71–78 date as MM-DD-YY
                + "\r\n",                             // 79–80
            line_of(alice_record()));
}

// A LF byte would end the line early for the sort programs: wherever it
// comes from, it is written as "?". CR and NUL bytes stay as they are.
TEST(ListingLineTest, LineFeedAnywhereBecomesAQuestionMark) {
  // LF bytes go into the name, password and date here, and into the key and tag below, so each
  // step that writes a field is covered.
  std::string record = with_field(alice_record(), record_layout::kName, "AL\nICE\r");
  record = with_field(record, record_layout::kPassword, std::string("SW\nORD\0", 7));
  // put_date moves stored characters 2 and 3 to the month, so "\n2" becomes "?2"; day "15" and
  // year "93" follow.
  record = with_field(record, record_layout::kDate, "93\n215");
  const std::string line =
      text_of(build_listing_line(user_record_from(record), key("303 555\n0123"), "\n- BUS"));
  const auto padded = [](std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
  };
  // The CR in the name and the NUL in the password stay; the key's LF and the tag's leading LF
  // both become '?'.
  EXPECT_EQ(padded("AL?ICE\r", 25)                        // 1–25 name
                + "10   "                                 // 26–30 security level
                + padded("303 555?0123?- BUS", 26)        // 31–56 phone key and source tag
                + padded(std::string("SW?ORD\0", 7), 14)  // 57–70 password and two spaces
                + "?2-15-93"                              // 71–78 date as MM-DD-YY
                + "\r\n",                                 // 79–80
            line);
  // The user's part built once serves each of his numbers alike.
  EXPECT_EQ(line, text_of(with_phone(user_line(user_record_from(record)), key("303 555\n0123"),
                                     "\n- BUS")));
}

TEST(ListingLineTest, SecurityLevelIsLeftJustifiedDigits) {
  // The byte is written by std::to_chars as an unsigned decimal, left-justified; the rest of the 5
  // columns stay blank.
  const struct {
    char level;
    const char* columns;
  } kLevels[] = {{'\x00', "0    "},
                 {'\x09', "9    "},
                 {'\x0a', "10   "},
                 {'\x64', "100  "},
                 {'\xff', "255  "}};
  for (const auto& row : kLevels) {
    // Offset 107 is the security-level byte of the record.
    const std::string line = line_of(alice_record().replace(107, 1, 1, row.level));
    EXPECT_EQ(row.columns, line.substr(25, 5));
  }
}

TEST(ListingLineTest, DateMovesTheYearToTheEndWithoutCheckingDigits) {
  const struct {
    std::string stored;
    std::string columns;
  } kDates[] = {{"930215", "02-15-93"},
                {"000101", "01-01-00"},
                {"  1231", "12-31-  "},
                {std::string(6, '\0'), std::string("\0\0-\0\0-\0\0", 8)}};
  for (const auto& row : kDates) {
    const std::string line = line_of(with_field(alice_record(), record_layout::kDate, row.stored));
    // Index 70 for 8 characters covers columns 71–78.
    EXPECT_EQ(row.columns, line.substr(70, 8));
  }
}

TEST(ListingLineTest, SourceTagsPutTheirLettersInColumns46To48) {
  const struct {
    std::string_view tag;
    const char* phone_and_source;
    const char* sort_columns;
  } kTags[] = {{source_tag::kBusiness, "303 555 0123 - BUS        ", "BUS"},
               {source_tag::kHome, "303 555 0123 - HOM        ", "HOM"},
               {source_tag::kCallerId, "303 555 0123 - ID         ", "ID "}};
  for (const auto& row : kTags) {
    const std::string line = line_of(alice_record(), row.tag);
    EXPECT_EQ(row.phone_and_source, line.substr(30, 26));
    // Index 45 for 3 characters covers columns 46–48.
    EXPECT_EQ(row.sort_columns, line.substr(45, 3));
  }
}

TEST(ListingLineTest, NameAndPasswordFillerBytesAreCopied) {
  std::string record = alice_record();
  // NUL and 0x01 inside the name must reach the line unchanged.
  record.replace(0, 25, std::string("BOB\0ICE ANDERSON\x01        ", 25));  // 0 name
  // Offset 49 is the 12-byte password; the trailing 0xEE is copied too.
  record.replace(49, 12, std::string("PW\0\0ORDFISH\xee", 12));             // 49 password
  const ListingLine line =
      build_listing_line(user_record_from(record), key("303 555 0123"), source_tag::kHome);
  EXPECT_EQ(std::string("BOB\0ICE ANDERSON\x01        ", 25), name_view(line));
  // The 12 stored bytes and the two blanks make up the 14-column password view.
  EXPECT_EQ(std::string("PW\0\0ORDFISH\xee  ", 14), password_view(line));
  EXPECT_EQ("303 555 0123", phone_view(line));
}

TEST(ListingLineTest, PasswordsMatchOnlyWhenTheFillerMatchesToo) {
  // Both records begin with "PW", but one has NUL and more text after it; password views compare
  // all 14 bytes exactly.
  const std::string plain = with_field(alice_record(), record_layout::kPassword, "PW");
  const std::string filled =
      with_field(alice_record(), record_layout::kPassword, std::string("PW\0ORDFISH", 10));
  const ListingLine plain_line =
      build_listing_line(user_record_from(plain), key("303 555 0123"), source_tag::kHome);
  const ListingLine filled_line =
      build_listing_line(user_record_from(filled), key("303 555 0123"), source_tag::kHome);
  EXPECT_EQ("PW" + std::string(12, ' '), password_view(plain_line));
  EXPECT_NE(password_view(plain_line), password_view(filled_line));
}

TEST(ListingLineTest, TitleLineIsAlways80Bytes) {
  const std::string longest(78, 'T');
  // A title of exactly 78 characters fills the visible part.
  EXPECT_EQ(longest + "\r\n", text_of(make_title_line(longest)));
  // Longer titles are cut at 78, so "CUT" is dropped.
  EXPECT_EQ(longest + "\r\n", text_of(make_title_line(longest + "CUT")));
  // 29 characters of title plus 49 spaces make 78.
  EXPECT_EQ("Users with matching passwords" + std::string(49, ' ') + "\r\n",
            text_of(make_title_line("Users with matching passwords")));
}

TEST(ListingLineTest, SeparatorLineIs78Asterisks) {
  // line_of('*') fills columns 1–78 and then adds CR LF.
  EXPECT_EQ(std::string(78, '*') + "\r\n", text_of(make_separator_line()));
}

}  // namespace
}  // namespace teldup
