#pragma once

#include "sort_programs/sort_arguments.h"

namespace teldup {

// The whole of the sortf and qsort programs: sorts as the words after the
// program name say, on the platform's files, with a failure's one line on
// standard error; Ctrl+C stops the sort at its next step, which removes its
// temporary file. Returns the exit status.
int sort_program_main(SortDialect dialect, int argc, char** argv);

}  // namespace teldup
