#pragma once

#include <cstddef>
#include <cstdint>

namespace teldup {

// SplitMix64: a small, fast pseudo-random generator whose sequence depends
// only on the seed, on every platform, so a board is reproducible from it.
class SplitMix64 {
 public:
  explicit SplitMix64(uint64_t seed) : state_(seed) {}

  uint64_t next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }

  // A number from 0 to `bound` - 1 (0 < bound <= 2^32), scaled from the
  // high 32 bits without a division; the slight bias does not matter for
  // synthetic data.
  uint64_t below(uint64_t bound) { return ((next() >> 32) * bound) >> 32; }

  // True in `percent` cases out of 100.
  bool chance(unsigned percent) { return below(100) < percent; }

  // One of the entries of a fixed list.
  template <typename T, size_t N>
  const T& pick(const T (&list)[N]) {
    return list[below(N)];
  }

  // A decimal digit character.
  char digit() { return static_cast<char>('0' + below(10)); }

 private:
  uint64_t state_;
};

}  // namespace teldup
