#include "sort_programs/sorted_output.h"

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "errors/run_error.h"
#include "sort_programs/side_by_side.h"

namespace teldup {
namespace {

constexpr size_t kBlockSize = 2 << 20;
constexpr int kTemporaryNameAttempts = 1000;
constexpr char kLineEnd[] = "\r\n";
constexpr size_t kLineEndLength = 2;

// A block of output lines, gathered from the input in sorted order.
class OutputBlock {
 public:
  OutputBlock() : bytes_(kBlockSize) {}

  const char* data() const { return bytes_.data(); }
  size_t size() const { return size_; }

  // Gathers the lines from `position` in `order` on, as many as fit, but
  // always at least one (a longer line makes the block grow). Returns the
  // position of the first line left out.
  size_t fill(const LineTable& lines, const LineOrder& order, size_t position) {
    size_ = 0;
    for (; position < order.size(); ++position) {
      const std::string_view line = lines.line(order.line_at(position));
      const size_t length = line.size() + kLineEndLength;
      if (length > bytes_.size() - size_) {
        if (size_ > 0) break;
        bytes_.resize(length);
      }
      std::memcpy(bytes_.data() + size_, line.data(), line.size());
      std::memcpy(bytes_.data() + size_ + line.size(), kLineEnd, kLineEndLength);
      size_ += length;
    }
    return position;
  }

 private:
  std::vector<char> bytes_;
  size_t size_ = 0;
};

// Writes one block while the next is gathered, so that copying into the
// file and gathering from the input use both processors. Only this thread
// touches the file.
void write_lines(RandomAccessFile& file, const LineTable& lines, const LineOrder& order) {
  std::array<OutputBlock, 2> blocks;
  size_t next_position = blocks[0].fill(lines, order, 0);
  uint64_t offset = 0;
  for (size_t current = 0; blocks[current].size() > 0; current ^= 1) {
    const OutputBlock& written = blocks[current];
    OutputBlock& gathered = blocks[current ^ 1];
    run_side_by_side([&] { file.write_at(offset, written.data(), written.size()); },
                     [&] { next_position = gathered.fill(lines, order, next_position); });
    offset += written.size();
  }
}

struct TemporaryFile {
  std::string path;
  std::unique_ptr<RandomAccessFile> file;
};

// A new file beside the output, under the first free name of the form
// "<output>.sorting<n>", so that the rename stays within one folder.
TemporaryFile create_temporary_beside(FileSystem& files, const std::string& output_path,
                                      uint32_t permission_bits) {
  for (int attempt = 1; attempt <= kTemporaryNameAttempts; ++attempt) {
    std::string path = output_path + ".sorting" + std::to_string(attempt);
    std::unique_ptr<RandomAccessFile> file = files.create_new(path, permission_bits);
    if (file) return {std::move(path), std::move(file)};
  }
  throw RunError(ErrorNumber::kPathFileAccessError,
                 output_path + ": no free name for a temporary file beside it");
}

}  // namespace

void write_sorted_output(FileSystem& files, const std::string& output_path,
                         uint32_t permission_bits, const LineTable& lines, const LineOrder& order) {
  TemporaryFile temporary = create_temporary_beside(files, output_path, permission_bits);
  try {
    write_lines(*temporary.file, lines, order);
    temporary.file->close();
    temporary.file.reset();
    files.rename(temporary.path, output_path);
  } catch (...) {
    temporary.file.reset();
    try {
      files.remove(temporary.path);
    } catch (const RunError&) {
      // The failure being reported matters more than a leftover temporary file.
    }
    throw;
  }
}

}  // namespace teldup
