#include "sort_programs/whole_file.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace teldup {
namespace {

constexpr size_t kReadBlock = 8 << 20;

size_t room_for(uint64_t length) {
  if (length >= std::numeric_limits<size_t>::max()) throw std::bad_alloc();
  return static_cast<size_t>(length);
}

}  // namespace

WholeFile read_whole_file(RandomAccessFile& file) {
  // One byte more than the file's length: the read that finds it empty
  // shows that the file ends there.
  size_t capacity = room_for(file.size()) + 1;
  // Not value-initialised: every byte kept is overwritten by a read.
  std::unique_ptr<char[]> bytes(new char[capacity]);
  size_t done = 0;
  for (;;) {
    if (done == capacity) {
      const size_t larger = room_for(uint64_t{capacity} * 2);
      std::unique_ptr<char[]> moved(new char[larger]);
      std::memcpy(moved.get(), bytes.get(), done);
      bytes = std::move(moved);
      capacity = larger;
    }
    const size_t got =
        file.read_at(done, bytes.get() + done, std::min(kReadBlock, capacity - done));
    if (got == 0) break;
    done += got;
  }
  return WholeFile(std::move(bytes), done);
}

}  // namespace teldup
