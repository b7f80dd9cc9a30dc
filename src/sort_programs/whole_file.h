#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/file_system.h"

namespace teldup {

// The whole contents of a file, held in one block of memory.
class WholeFile {
 public:
  WholeFile(std::unique_ptr<char[]> bytes, size_t size) : bytes_(std::move(bytes)), size_(size) {}
  std::string_view text() const { return {bytes_.get(), size_}; }

 private:
  std::unique_ptr<char[]> bytes_;
  size_t size_;
};

// Reads all of `file` in large blocks, up to where reading ends: a file
// whose length the platform does not know (or that grows meanwhile) is still
// read whole. Raises RunError when a read fails, std::bad_alloc when the file
// does not fit in memory.
WholeFile read_whole_file(RandomAccessFile& file);

}  // namespace teldup
