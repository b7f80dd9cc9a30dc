#pragma once

#include <cstdint>
#include <string>

#include "platform/break_signal.h"
#include "platform/file_system.h"
#include "sort_programs/line_order.h"
#include "sort_programs/line_table.h"

namespace teldup {

// Writes the lines in `order` to `output_path`, each ending in CR LF. The
// lines go to a new temporary file in the output's folder, created with
// `permission_bits`, which then replaces the output in one rename: until the
// very end the output is untouched, and a failure removes the temporary file
// and leaves the output as it was. Raises RunError on failure, and
// BreakRequested when `break_signal` is requested between two blocks.
void write_sorted_output(FileSystem& files, const std::string& output_path,
                         uint32_t permission_bits, const LineTable& lines, const LineOrder& order,
                         const BreakSignal& break_signal);

}  // namespace teldup
