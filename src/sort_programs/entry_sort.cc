#include "sort_programs/entry_sort.h"

#include <algorithm>
#include <array>

namespace teldup {
namespace {

using Entry = LineOrder::Entry;

// Below this size a comparison sort beats another radix pass.
constexpr size_t kComparisonSortSize = 64;
constexpr size_t kBuckets = 256;
// The radix digits are the window's bytes: 8 of the high word, then 4 of the low.
constexpr int kHighDigits = 8;
constexpr int kRadixDigits = 12;

struct LineBefore {
  bool operator()(const Entry& left, const Entry& right) const { return left.line < right.line; }
};

// Radix digit `position` (from 0, most significant first) of the window.
size_t digit_of(const Entry& entry, int position) {
  if (position < kHighDigits) return (entry.high >> 8 * (kHighDigits - 1 - position)) & 0xFF;
  return (entry.low >> 8 * (kRadixDigits - 1 - position)) & 0xFF;
}

// Moves every entry into the bucket of its digit (American flag sort): each
// entry is swapped straight into its bucket's next free place, so no second
// array is needed.
void distribute(Entry* begin, const std::array<size_t, kBuckets>& counts, int position,
                std::array<Entry*, kBuckets>& bucket_ends) {
  std::array<Entry*, kBuckets> next_free;
  Entry* bucket_start = begin;
  for (size_t bucket = 0; bucket < kBuckets; ++bucket) {
    next_free[bucket] = bucket_start;
    bucket_start += counts[bucket];
    bucket_ends[bucket] = bucket_start;
  }
  for (size_t bucket = 0; bucket < kBuckets; ++bucket) {
    while (next_free[bucket] < bucket_ends[bucket]) {
      Entry moving = *next_free[bucket];
      for (size_t home = digit_of(moving, position); home != bucket;
           home = digit_of(moving, position)) {
        std::swap(moving, *next_free[home]++);
      }
      *next_free[bucket]++ = moving;
    }
  }
}

// Sorts a range whose windows agree on every radix digit before `position`.
void radix_sort(Entry* begin, Entry* end, int position, TieOrder ties) {
  const size_t size = static_cast<size_t>(end - begin);
  std::array<size_t, kBuckets> counts;
  for (;; ++position) {
    if (size <= kComparisonSortSize) {
      std::sort(begin, end, EntryBefore());
      return;
    }
    if (position == kRadixDigits) {  // equal windows
      if (ties == TieOrder::kByLine && !std::is_sorted(begin, end, LineBefore())) {
        std::sort(begin, end, LineBefore());
      }
      return;
    }
    counts.fill(0);
    for (const Entry* entry = begin; entry != end; ++entry) ++counts[digit_of(*entry, position)];
    // A digit that all entries share moves nothing: go on to the next one.
    if (counts[digit_of(*begin, position)] != size) break;
  }
  std::array<Entry*, kBuckets> bucket_ends;
  distribute(begin, counts, position, bucket_ends);
  Entry* bucket_begin = begin;
  for (Entry* bucket_end : bucket_ends) {
    if (bucket_end - bucket_begin > 1) radix_sort(bucket_begin, bucket_end, position + 1, ties);
    bucket_begin = bucket_end;
  }
}

}  // namespace

void sort_entries(Entry* begin, Entry* end, TieOrder ties) { radix_sort(begin, end, 0, ties); }

}  // namespace teldup
