#include "sort_programs/whole_file.h"

#include <algorithm>
#include <limits>
#include <new>

namespace teldup {
namespace {

constexpr size_t kReadBlock = 8 << 20;

}  // namespace

WholeFile read_whole_file(RandomAccessFile& file) {
  const uint64_t length = file.size();
  if (length > std::numeric_limits<size_t>::max()) throw std::bad_alloc();
  // Not value-initialised: every byte kept is overwritten by the read.
  std::unique_ptr<char[]> bytes(new char[std::max<uint64_t>(length, 1)]);
  size_t done = 0;
  while (done < length) {
    const size_t got =
        file.read_at(done, bytes.get() + done, std::min<uint64_t>(kReadBlock, length - done));
    if (got == 0) break;  // the file was cut short meanwhile
    done += got;
  }
  return WholeFile(std::move(bytes), done);
}

}  // namespace teldup
