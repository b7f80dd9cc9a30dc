#pragma once

#include <string>
#include <vector>

#include "config/run_config.h"
#include "platform/run_context.h"
#include "sort_programs/sort_arguments.h"

namespace teldup {

// The appending of the extra file and the two sorts, run through the
// command interpreter in this order within a run: append_extra_file and
// phone_sort right after the extraction, password_sort in the middle of the
// match report. Each checks for a stop before and after its command; a
// command that fails raises RunError 5, and so does a sort that ends well
// but leaves no output. A sort's output is made readable by its owner only.

// The keys of the phone sort, in priority order: phone key, name, source,
// then the date as year, month and day.
std::vector<SortKey> phone_sort_keys();

// The keys of the password sort: the stored password, then the name.
std::vector<SortKey> password_sort_keys();

// The keys as `dialect`'s program takes them, each after a blank: " /+c,l"
// for SORTF, " /+c:l" for QSORT.
std::string key_switches(SortDialect dialect, const std::vector<SortKey>& keys);

// "QSORT" when the sort selector is Q, otherwise "SORTF".
std::string sort_program_name(const RunConfig& config);

// When the append flag is "Y", appends the append file to "REPORT.$$$" with
// "COPY REPORT.$$$ + " and the append file's path; otherwise does nothing.
void append_extra_file(RunContext& context, const RunConfig& config);

// Prints "Shelling to SORTF..." (or QSORT), deletes a "REPORT.$$1" left by
// an earlier run, and sorts "REPORT.$$$" into "REPORT.$$1" by phone key,
// name, source and date (year, month, day).
void phone_sort(RunContext& context, const RunConfig& config);

// Prints "Shelling to SORTF..." (or QSORT), deletes anything that stands
// under "REPORT.$$$", and sorts the listing file into "REPORT.$$$" by
// password and name.
void password_sort(RunContext& context, const RunConfig& config);

}  // namespace teldup
