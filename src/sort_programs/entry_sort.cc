#include "sort_programs/entry_sort.h"

#include <algorithm>
#include <array>

#include "sort_programs/side_by_side.h"

namespace teldup {
namespace {

using Entry = LineOrder::Entry;

// Below this size a comparison sort beats another radix pass.
constexpr ptrdiff_t kComparisonSortSize = 64;
constexpr size_t kBuckets = 256;
// The radix digits are the window's bytes, 8 of the high word and 4 of the
// low, then the 4 bytes of the line number, which put equal windows in line
// order.
constexpr int kHighDigits = 8;
constexpr int kWindowDigits = 12;
constexpr int kRadixDigits = 16;

// Radix digit `position` (from 0, most significant first) of an entry.
size_t digit_of(const Entry& entry, int position) {
  if (position < kHighDigits) return (entry.high >> 8 * (kHighDigits - 1 - position)) & 0xFF;
  if (position < kWindowDigits) return (entry.low >> 8 * (kWindowDigits - 1 - position)) & 0xFF;
  return (entry.line >> 8 * (kRadixDigits - 1 - position)) & 0xFF;
}

// Moves every entry into the bucket of its digit (American flag sort): each
// entry is swapped straight into its bucket's next free place, so no second
// array is needed.
void distribute(Entry* begin, const std::array<size_t, kBuckets>& counts, int position) {
  std::array<Entry*, kBuckets> next_free;
  std::array<Entry*, kBuckets> bucket_ends;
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

// The buckets a radix pass has split a range into: bucket b holds
// [bounds[b], bounds[b + 1]).
struct Buckets {
  std::array<Entry*, kBuckets + 1> bounds;
  int position;  // the radix digit they were split on
};

// Counts the entries of a range by their radix digit `position`, and finds
// in the same pass the first digit from `position` on where they differ
// (line numbers differ, so there is one). Returns that digit; the counts
// are of it only when it is `position`, as it mostly is.
int count_and_find_differing_digit(const Entry* begin, const Entry* end, int position,
                                   std::array<size_t, kBuckets>& counts) {
  Entry differences{0, 0, 0};
  for (const Entry* entry = begin; entry != end; ++entry) {
    differences.high |= entry->high ^ begin->high;
    differences.low |= entry->low ^ begin->low;
    differences.line |= entry->line ^ begin->line;
    ++counts[digit_of(*entry, position)];
  }
  while (position < kRadixDigits && digit_of(differences, position) == 0) ++position;
  return position;
}

// Splits a range whose entries agree on every radix digit before `position`
// on the first digit where they differ. Returns false when no split is
// worth it, after sorting the range itself.
bool split(Entry* begin, Entry* end, int position, Buckets& buckets) {
  if (end - begin <= kComparisonSortSize) {
    std::sort(begin, end, EntryBefore());
    return false;
  }
  std::array<size_t, kBuckets> counts{};
  const int differing = count_and_find_differing_digit(begin, end, position, counts);
  if (differing != position) {
    position = differing;
    counts.fill(0);
    for (const Entry* entry = begin; entry != end; ++entry) ++counts[digit_of(*entry, position)];
  }
  buckets.position = position;
  buckets.bounds[0] = begin;
  for (size_t bucket = 0; bucket < kBuckets; ++bucket) {
    buckets.bounds[bucket + 1] = buckets.bounds[bucket] + counts[bucket];
  }
  distribute(begin, counts, position);
  return true;
}

void radix_sort(Entry* begin, Entry* end, int position);

void sort_buckets(const Buckets& buckets, size_t first, size_t last) {
  for (size_t bucket = first; bucket < last; ++bucket) {
    if (buckets.bounds[bucket + 1] - buckets.bounds[bucket] > 1) {
      radix_sort(buckets.bounds[bucket], buckets.bounds[bucket + 1], buckets.position + 1);
    }
  }
}

void radix_sort(Entry* begin, Entry* end, int position) {
  Buckets buckets;
  if (split(begin, end, position, buckets)) sort_buckets(buckets, 0, kBuckets);
}

}  // namespace

void sort_entries(Entry* begin, Entry* end, Threads threads) {
  if (std::is_sorted(begin, end, EntryBefore())) return;
  Buckets buckets;
  if (!split(begin, end, 0, buckets)) return;
  if (threads == Threads::kOne) {
    sort_buckets(buckets, 0, kBuckets);
    return;
  }
  // The buckets before the one that holds the middle entry go to one thread.
  const Entry* const middle = begin + (end - begin) / 2;
  const size_t cut =
      static_cast<size_t>(std::upper_bound(buckets.bounds.begin(), buckets.bounds.end(), middle) -
                          buckets.bounds.begin() - 1);
  run_side_by_side(
      static_cast<size_t>(end - begin), [&] { sort_buckets(buckets, 0, cut); },
      [&] { sort_buckets(buckets, cut, kBuckets); });
}

}  // namespace teldup
