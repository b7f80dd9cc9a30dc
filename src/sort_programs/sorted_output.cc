#include "sort_programs/sorted_output.h"

#include <cstring>
#include <memory>

#include "errors/run_error.h"

namespace teldup {
namespace {

constexpr size_t kWriteBlock = 4 << 20;
constexpr int kTemporaryNameAttempts = 1000;
constexpr char kLineEnd[] = "\r\n";
constexpr size_t kLineEndLength = 2;

// Gathers lines and writes them to a file in large blocks.
class BlockWriter {
 public:
  explicit BlockWriter(RandomAccessFile& file) : file_(file), block_(new char[kWriteBlock]) {}

  void write_line(std::string_view line) {
    if (line.size() + kLineEndLength > kWriteBlock - used_) {
      flush();
      if (line.size() + kLineEndLength > kWriteBlock) {
        write_directly(line);
        return;
      }
    }
    std::memcpy(block_.get() + used_, line.data(), line.size());
    std::memcpy(block_.get() + used_ + line.size(), kLineEnd, kLineEndLength);
    used_ += line.size() + kLineEndLength;
  }

  void flush() {
    if (used_ == 0) return;
    file_.write_at(offset_, block_.get(), used_);
    offset_ += used_;
    used_ = 0;
  }

 private:
  // A line longer than a whole block skips the block.
  void write_directly(std::string_view line) {
    file_.write_at(offset_, line.data(), line.size());
    file_.write_at(offset_ + line.size(), kLineEnd, kLineEndLength);
    offset_ += line.size() + kLineEndLength;
  }

  RandomAccessFile& file_;
  std::unique_ptr<char[]> block_;
  size_t used_ = 0;
  uint64_t offset_ = 0;
};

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

// Sorted lines lie all over the input; asking for lines some way ahead
// lets fetching them from memory overlap with copying.
void write_lines(RandomAccessFile& file, const LineTable& lines, const LineOrder& order) {
  constexpr size_t kPrefetchDistance = 32;
  BlockWriter writer(file);
  for (size_t position = 0; position < order.size(); ++position) {
    if (position + kPrefetchDistance < order.size()) {
      lines.prefetch(order.line_at(position + kPrefetchDistance), 0, lines.longest_line());
    }
    writer.write_line(lines.line(order.line_at(position)));
  }
  writer.flush();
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
