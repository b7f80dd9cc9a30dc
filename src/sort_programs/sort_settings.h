#pragma once

#include <cstdint>
#include <limits>

namespace teldup {

// What a sort program takes from the world it runs in, beside its
// arguments.
struct SortSettings {
  // The most memory, in bytes, that the input's lines and their sort table
  // may take at once; a larger input is sorted in runs on disk and merged.
  uint64_t memory_budget = std::numeric_limits<uint64_t>::max();
  // The permission bits that the process keeps from every file it creates
  // (its umask); the output gets the input's bits less these.
  uint32_t creation_mask = 0;
};

// The memory budget that the environment variable TELDUP_SORT_MEMORY asks
// for: `value` (nullptr when unset) is a whole number of MiB, at least 1;
// unset or empty, a quarter of `physical_memory` (bytes). Raises RunError
// (error 5) when the value is anything else.
uint64_t memory_budget_from(const char* value, uint64_t physical_memory);

}  // namespace teldup
