/*
 * Builds the exact bytes the end-to-end tests compare teldup against: USERS records, TELDUP.CFG,
 * listing and report lines, and console transcripts put together row by row from fixed blocks. It
 * also runs the built program, either straight from the build or from a private copy with sort
 * scripts beside it, and lists what a run left in its folder. Files use CR LF line ends while
 * transcripts use LF, and the fixed-width fields throw rather than cut text that is too long.
 */
#include "testing/end_to_end_fixture.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/path_rules.h"
#include "testing/test_platform.h"
#include "testing/user_record_fixture.h"

namespace teldup {
namespace {

// The last row of every fatal-error block.
constexpr char kHalting[] = "Program execution halting.";

// `text` left-justified in a field of `width` bytes, padded with blanks.
std::string field(std::string_view text, size_t width) {
  // Too-long text stops the test set-up at once instead of shifting every later column;
  // field("ALICE", 8) gives "ALICE" and three blanks.
  if (text.size() > width) throw std::invalid_argument("field too long: " + std::string(text));
  std::string bytes(text);
  bytes.resize(width, ' ');
  return bytes;
}

// The lines of `group` and the separator that closes it.
std::string file_of_group(const Group& group) {
  std::string bytes;
  for (const std::string& line : group) bytes += line;
  // Each group is closed by a separator of its own, so n groups add n separators.
  return bytes + separator_line();
}

// The 400 bytes of `user` as PCBoard stores them; the bytes teldup ignores
// are not blanks, so a field read from the wrong place shows.
std::string users_record(const BoardUser& user) {
  using namespace record_layout;
  // Starts from non-blank filler of the full record length and lays each field over it at its
  // offset, so a field teldup reads from a wrong offset shows filler instead of blanks.
  std::string record = ignored(kUserRecordLength);
  record = with_field(record, kName, user.name);
  record = with_field(record, kPassword, user.password);
  record = with_field(record, kBusinessPhone, user.business_phone);
  record = with_field(record, kHomePhone, user.home_phone);
  record = with_field(record, kDate, user.date);
  // The security level is one raw byte, not digits: level 10 is stored as the byte 10.
  record =
      with_field(record, kSecurityLevel, std::string(1, static_cast<char>(user.security_level)));
  return with_field(record, kComment, user.comment);
}

}  // namespace

std::string users_file(const std::vector<BoardUser>& users) {
  std::string bytes;
  // Records follow each other with nothing between, 400 bytes each, so user i starts at byte 400 ×
  // i.
  for (const BoardUser& user : users) bytes += users_record(user);
  return bytes;
}

std::string config_file(const std::vector<std::string>& items) {
  std::string bytes;
  // Every item, the last one too, ends with CR LF.
  for (const std::string& item : items) bytes += item + "\r\n";
  return bytes;
}

std::string listing_line(std::string_view name, std::string_view security,
                         std::string_view phone_and_source, std::string_view password,
                         std::string_view date) {
  return field(name, 25) + field(security, 5) + field(phone_and_source, 26) + field(password, 12) +
         "  " + field(date, 8) + "\r\n";
}

std::string separator_line() { return std::string(78, '*') + "\r\n"; }

std::string title_line(std::string_view title) { return field(title, 78) + "\r\n"; }

std::string file_of(std::initializer_list<std::string> lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line;
  return bytes;
}

std::string report_of(const std::vector<Group>& phone_groups,
                      const std::vector<Group>& password_groups) {
  // Phone groups come first, then the password section; with no groups at all the report is
  // separator, title, separator, title, separator.
  std::string report = separator_line() + title_line("Users with matching phone numbers");
  report += separator_line();
  for (const Group& group : phone_groups) report += file_of_group(group);
  report += title_line("Users with matching passwords") + separator_line();
  for (const Group& group : password_groups) report += file_of_group(group);
  return report;
}

std::string transcript(std::initializer_list<Rows> parts) {
  std::string text;
  for (const Rows& rows : parts) {
    // Transcript rows end with LF alone, unlike the files, which end with CR LF.
    for (const std::string& row : rows) text += row + "\n";
  }
  return text;
}

Rows banner_rows() {
  // The second row is a single blank, not an empty string.
  return {"TELDUP - PCBoard 14.x User File Phone Number Comparator, Version 1.8", " "};
}

Rows opening_rows(std::string_view users_file, std::string_view report_file,
                  std::string_view listing_file, std::string_view sort_program) {
  Rows rows = banner_rows();
  rows.push_back("Reading USERS file:      " + std::string(users_file));
  rows.push_back("Writing report to file:  " + std::string(report_file));
  rows.push_back("Writing listing to file: " + std::string(listing_file));
  rows.push_back("Using sort program:      " + std::string(sort_program));
  rows.push_back(" ");
  return rows;
}

// The first row is empty, unlike the single-blank rows of the banner and the opening.
Rows closing_rows() { return {"", "Program run terminated."}; }

// The explanation lines are the program's own wording; what each block says
// and its headline and last line are fixed.
Rows configuration_not_found_block() {
  return {"ERR-F, Fatal Error: File Not Found", " ",
          "Please make sure that the configuration file, TELDUP.CFG,",
          "exists in the current directory.", kHalting};
}

Rows users_file_not_found_block() {
  return {"ERR-F, Fatal Error: File Not Found", " ",
          "The USERS file named in the configuration file does not exist.",
          "Please edit TELDUP.CFG so that its first line names the USERS file.", kHalting};
}

Rows incomplete_configuration_block() {
  return {"ERR-F, Fatal Error - Attempt to read past end of file", " ",
          "The configuration file, TELDUP.CFG, is incomplete.",
          "Please edit it so that it has the required number of lines.", kHalting};
}

Rows bad_file_name_block() {
  return {"ERR-F, Fatal Error - Bad File Name", " ",
          "One of the file names given in the configuration file is invalid.",
          "Change that name to a valid DOS file name.", kHalting};
}

Rows unspecified_error_block(std::string_view code_in_number_form) {
  return {"ERR-F, Fatal Error - Unspecified error encountered", " ",
          "Error code = " + std::string(code_in_number_form), kHalting};
}

Rows after_on_same_row(std::string_view row_so_far, Rows block) {
  // Needs a non-empty block, as every block here is; `row_so_far` goes in front of the headline on
  // its first row.
  block.front().insert(0, row_so_far);
  return block;
}

Rows after_on_next_row(std::string_view row_so_far, const Rows& block) {
  // `row_so_far` stands as a row of its own before the block's rows.
  Rows rows{std::string(row_so_far)};
  rows.insert(rows.end(), block.begin(), block.end());
  return rows;
}

ProgramResult run_teldup(const TempDirectory& folder) {
  // No arguments; the environment changes come from platform_interpreter_setting().
  return run_program(built_program("teldup"), {}, folder.path(), platform_interpreter_setting());
}

ProgramResult run_teldup_with_builtin_interpreter(const TempDirectory& folder) {
  // The single entry "COMSPEC" unsets that variable for the run.
  return run_program(built_program("teldup"), {}, folder.path(), {"COMSPEC"});
}

TeldupCopy::TeldupCopy(const std::vector<SortScript>& sort_programs)
    : program_(programs_.file(path_rules::program_file_name("teldup"))) {
  std::filesystem::copy_file(built_program("teldup"), program_);
  // Owner read, write and execute, so the copy and each script can be run.
  std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
  for (const SortScript& sort_program : sort_programs) {
    programs_.write(sort_program.file_name, sort_program.text);
    std::filesystem::permissions(programs_.file(sort_program.file_name),
                                 std::filesystem::perms::owner_all);
  }
}

ProgramResult TeldupCopy::run_in(const TempDirectory& folder,
                                 const std::vector<std::string>& environment_changes) const {
  std::vector<std::string> changes = platform_interpreter_setting();
  // The caller's changes are appended after the interpreter setting.
  changes.insert(changes.end(), environment_changes.begin(), environment_changes.end());
  return run_program(program_, {}, folder.path(), changes);
}

std::vector<std::string> file_names_in(const TempDirectory& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  // Sorted so that tests compare against a fixed list, whatever order the directory is listed in.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> work_files_left(const TempDirectory& folder) {
  std::vector<std::string> left;
  // Checked in this order, so REPORT.$$$ comes before REPORT.$$1 when both are present.
  for (const char* work_file : {"REPORT.$$$", "REPORT.$$1"}) {
    if (folder.exists(work_file)) left.push_back(work_file);
  }
  return left;
}

}  // namespace teldup
