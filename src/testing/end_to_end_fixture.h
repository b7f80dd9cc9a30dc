#pragma once

// Helpers for the end-to-end tests of the real teldup program: boards spelled
// out field by field, TELDUP.CFG, the expected lines of the listing and the
// report, and the expected console transcript row by row. Nothing here calls
// the program's own code, so the expected bytes stand on their own.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "testing/program_test_support.h"
#include "testing/test_platform.h"

namespace teldup {

// The fields of a USERS record that teldup reads; every other byte of the
// record is filler that it must ignore.
struct BoardUser {
  std::string name;            // up to 25 characters
  std::string password;        // up to 12 bytes, padded with blanks
  std::string business_phone;  // up to 13 characters, as typed
  std::string home_phone;      // up to 13 characters, as typed
  std::string date;            // YYMMDD
  uint8_t security_level = 0;
  std::string comment;  // up to 30 characters; may carry "CI:" numbers
};

// A USERS file holding `users` in this order, 400 bytes each.
std::string users_file(const std::vector<BoardUser>& users);

// TELDUP.CFG holding `items`, one a line, each line ended with CR LF.
std::string config_file(const std::vector<std::string>& items);

// One expected listing line: name, security digits, phone key with its
// source tag, the 12 password bytes and the date as MM-DD-YY.
std::string listing_line(std::string_view name, std::string_view security,
                         std::string_view phone_and_source, std::string_view password,
                         std::string_view date);
std::string separator_line();
std::string title_line(std::string_view title);

// The expected file made of `lines`, in order.
std::string file_of(std::initializer_list<std::string> lines);

// The lines of one group of the report, in order.
using Group = std::vector<std::string>;

// The expected report: separator, phone title, separator, each phone group
// followed by a separator, then the password title, a separator, and each
// password group followed by a separator.
std::string report_of(const std::vector<Group>& phone_groups,
                      const std::vector<Group>& password_groups);

using Rows = std::vector<std::string>;

// The expected console transcript: every row of `parts`, each ended by LF.
std::string transcript(std::initializer_list<Rows> parts);

// The banner, the settings summary and the blank rows around it.
Rows opening_rows(std::string_view users_file, std::string_view report_file,
                  std::string_view listing_file, std::string_view sort_program);

// Just the banner and the row holding one blank.
Rows banner_rows();

// The end-of-run point: an empty row and "Program run terminated.".
Rows closing_rows();

// The fatal-error blocks, headline first.
Rows configuration_not_found_block();
Rows users_file_not_found_block();
Rows incomplete_configuration_block();
Rows bad_file_name_block();
// `code_in_number_form` is the error number as the console prints numbers,
// such as " 76 ".
Rows unspecified_error_block(std::string_view code_in_number_form);

// `block` with its headline printed on the row that holds `row_so_far`.
Rows after_on_same_row(std::string_view row_so_far, Rows block);

// `block` with its headline on the row after `row_so_far`, which it did not
// fit on.
Rows after_on_next_row(std::string_view row_so_far, const Rows& block);

// Runs the built teldup in `folder`, its commands run by the platform's own
// command interpreter (see platform_interpreter_setting()): on POSIX the
// built-in one, which finds the sort programs beside teldup; on Windows
// cmd.exe, whose PATH teldup puts its own folder first on.
ProgramResult run_teldup(const TempDirectory& folder);

// Runs the built teldup in `folder` with COMSPEC unset, so that its own
// built-in interpreter runs the commands on every platform.
ProgramResult run_teldup_with_builtin_interpreter(const TempDirectory& folder);

// A copy of teldup in a folder of its own with `sort_programs` beside it
// (shell scripts, or on Windows batch files), where the command interpreter
// finds them first; with none, nothing there answers to a sort program.
class TeldupCopy {
 public:
  explicit TeldupCopy(const std::vector<SortScript>& sort_programs = {});
  // Runs it in `folder` as run_teldup() does, with `environment_changes`
  // ("NAME=value", or "NAME" to unset) applied as well.
  ProgramResult run_in(const TempDirectory& folder,
                       const std::vector<std::string>& environment_changes = {}) const;
  const std::string& program() const { return program_; }

 private:
  TempDirectory programs_;
  std::string program_;
};

// The names of the files in `folder`, sorted.
std::vector<std::string> file_names_in(const TempDirectory& folder);

// Which of the work files "REPORT.$$$" and "REPORT.$$1" are in `folder`.
std::vector<std::string> work_files_left(const TempDirectory& folder);

}  // namespace teldup
