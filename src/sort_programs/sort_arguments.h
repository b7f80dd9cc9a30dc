#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace teldup {

// The two sort programs share one implementation; they differ only in how a
// key is written and in the switches they accept.
enum class SortDialect {
  kSortf,  // keys written /+c,l; /Q (quiet) accepted
  kQsort,  // keys written /+c:l
};

// The `length` bytes of a line that start at `column` (column 1 is the
// line's first byte).
struct SortKey {
  uint64_t column = 1;
  uint64_t length = 1;
  bool operator==(const SortKey& other) const {
    return column == other.column && length == other.length;
  }
};

// What one run of a sort program is asked to do.
struct SortRequest {
  std::string input;
  std::string output;
  std::vector<SortKey> keys;  // in priority order; empty: the whole line is the key
};

// The largest column or length a key may name.
constexpr uint64_t kLargestKeyNumber = 0xFFFFFFFF;

// Reads the words after the program name: INPUT, OUTPUT, then the switches.
// Raises RunError (error 5) naming the fault when a file name is missing, or
// a switch is malformed, unknown or written in the other program's form.
SortRequest parse_sort_arguments(SortDialect dialect, const std::vector<std::string>& arguments);

}  // namespace teldup
