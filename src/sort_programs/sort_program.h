#pragma once

#include <string>
#include <vector>

#include "platform/break_signal.h"
#include "platform/file_system.h"
#include "platform/output_sink.h"
#include "sort_programs/sort_arguments.h"
#include "sort_programs/sort_settings.h"

namespace teldup {

// Runs sortf or qsort with `arguments` (the words after the program name).
// Returns the exit status: 0 on success (nothing written to `errors`); on
// failure one line naming the problem is written to `errors` (ending in
// "\n") and a non-zero status is returned, the output file untouched. When
// `break_signal` asks for a stop, the sort stops soon after (between two
// reads, runs of ties or output blocks), removes its temporary files, and
// returns exit_status_for() that stop.
int run_sort_program(SortDialect dialect, const std::vector<std::string>& arguments,
                     const SortSettings& settings, FileSystem& files, OutputSink& errors,
                     const BreakSignal& break_signal);

// Writes the one line of a failed sort program, "sortf: " or "qsort: " and
// `problem`, to `errors`; returns the failed status.
int report_sort_failure(SortDialect dialect, const std::string& problem, OutputSink& errors);

}  // namespace teldup
