// Any 400 bytes as the one record of a USERS file, with a trailing partial
// record of any bytes after it: the extraction pass writes exactly the
// record's two to four 80-byte lines ending in CR LF (business, home, and a
// line per caller-ID number noted in the comment), shows the record count,
// and leaves the USERS file as it was.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "testing/test_run_context.h"
#include "extract/extraction_pass.h"
#include "extract/phone_normaliser.h"
#include "property_check.h"
#include "records/listing_line.h"
#include "records/user_record.h"

namespace teldup {
namespace {

constexpr char kLocalAreaCode[] = "212";

struct PhoneEntry {
  std::string_view text;
  std::string_view tag;
};

std::string_view without_outer_spaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// The phone texts of a record in the order their lines are written.
std::vector<PhoneEntry> phone_entries_of(const UserRecord& record) {
  std::vector<PhoneEntry> entries = {{without_outer_spaces(record.business_phone()), " - BUS"},
                                     {without_outer_spaces(record.home_phone()), " - HOM"}};
  const std::string_view comment = record.comment();
  if (comment.substr(0, 3) != "CI:") return entries;
  entries.push_back({comment.substr(3, 12), " - ID"});
  if (comment[15] == ';') entries.push_back({comment.substr(16, 12), " - ID"});
  return entries;
}

std::string padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// Name, security level, key and tag, password and two blanks, the date
// turned from YYMMDD into MM-DD-YY, CR LF.
std::string expected_line(const UserRecord& record, const PhoneEntry& entry) {
  const std::string key(key_text(normalise_phone(entry.text, kLocalAreaCode)));
  const std::string date(record.date());
  return std::string(record.name()) + padded(std::to_string(record.security_level()), 5) +
         padded(key + std::string(entry.tag), 26) + std::string(record.password()) + "  " +
         date.substr(2, 2) + "-" + date.substr(4, 2) + "-" + date.substr(0, 2) + "\r\n";
}

std::string expected_work_file(std::string_view users) {
  if (users.size() < kUserRecordLength) return "";
  UserRecord record;
  users.copy(record.bytes.data(), kUserRecordLength);
  std::string lines;
  for (const PhoneEntry& entry : phone_entries_of(record)) lines += expected_line(record, entry);
  return lines;
}

void check_extraction(const std::string& users) {
  TestRun run;
  run.files.add_file("USERS", users);
  RunConfig config;
  config.users_file = "USERS";
  config.listing_file = "LISTING.TXT";
  config.report_file = "REPORT.TXT";
  config.local_area_code = kLocalAreaCode;
  run_extraction_pass(run.context, config);

  const std::string work_file = run.files.contents("REPORT.$$$");
  const size_t line_count = work_file.size() / kLineLength;
  check_property(work_file.size() % kLineLength == 0, "the work file holds whole 80-byte lines");
  check_property(
      users.size() < kUserRecordLength ? line_count == 0 : line_count >= 2 && line_count <= 4,
      "a record gives two to four lines, a partial record none");
  for (size_t line = 1; line <= line_count; ++line) {
    check_property(work_file.compare(line * kLineLength - 2, 2, "\r\n") == 0,
                   "every line ends in CR LF");
  }
  check_property(work_file == expected_work_file(users),
                 "the lines carry the record's fields and phone keys in order");
  const std::string count = users.size() < kUserRecordLength ? "" : " 1 ";
  check_property(run.transcript() == "Processing user record #" + count + "\n",
                 "the console shows the record count");
  check_property(run.files.contents("USERS") == users, "the USERS file is left as it was");
}

}  // namespace
}  // namespace teldup

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Never a second whole record: the bytes after the first are a partial one.
  const size_t kept = std::min(size, 2 * teldup::kUserRecordLength - 1);
  teldup::check_extraction(std::string(reinterpret_cast<const char*>(data), kept));
  return 0;
}
