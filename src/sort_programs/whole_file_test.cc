/*
 * Checks that read_whole_file keeps reading until a read returns nothing, whatever length the file
 * reports: too small, exact or too large.
 */
#include "sort_programs/whole_file.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace teldup {
namespace {

// A file that holds `contents` but tells a different length, as files of
// the kernel's own or files being written to do.
class MisreportedFile : public RandomAccessFile {
 public:
  MisreportedFile(std::string contents, uint64_t told_size)
      : contents_(std::move(contents)), told_size_(told_size) {}

  size_t read_at(uint64_t offset, char* buffer, size_t length) override {
    // Returning 0 at or past the end is what ends read_whole_file's loop.
    if (offset >= contents_.size()) return 0;
    const size_t count = std::min<uint64_t>(length, contents_.size() - offset);
    std::copy_n(contents_.data() + offset, count, buffer);
    return count;
  }
  void write_at(uint64_t, const char*, size_t) override {}
  uint64_t size() override { return told_size_; }
  void close() override {}
  const std::string& path() const override { return path_; }

 private:
  std::string path_ = "IN";
  std::string contents_;
  uint64_t told_size_;
};

TEST(SortWholeFile, ReadsToTheEndWhateverLengthTheFileTells) {
  const std::string contents = "b\r\na\r\n" + std::string(100000, 'x');
  // A told size of 0 starts with a one-byte buffer that must double many times; 7 over leaves room
  // that the last read finds empty.
  for (const uint64_t told_size :
       {uint64_t{0}, uint64_t{5}, uint64_t{contents.size()}, uint64_t{contents.size() + 7}}) {
    SCOPED_TRACE(told_size);
    MisreportedFile file(contents, told_size);
    EXPECT_EQ(contents, read_whole_file(file).text());
  }
}

}  // namespace
}  // namespace teldup
