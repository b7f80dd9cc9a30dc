#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/break_signal.h"
#include "platform/file_system.h"
#include "sort_programs/key_layout.h"

namespace teldup {

// Merges sorted runs (files of lines that each end in CR LF, each run
// sorted on `layout`'s key, the runs in input order) into `output` from its
// start, with lines equal on the key taken from earlier runs first: the
// merge is stable, so the result is the sort of all the runs' lines. Uses
// about `buffer_bytes` in all to read the runs. Raises RunError when a read
// or write fails, BreakRequested once a stop is asked for.
void merge_runs(FileSystem& files, const std::vector<std::string>& run_paths,
                const KeyLayout& layout, RandomAccessFile& output, uint64_t buffer_bytes,
                const BreakSignal& break_signal);

}  // namespace teldup
