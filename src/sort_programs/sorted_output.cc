/*
 * Writes a sorted line order to a file in blocks of lines. Each block's offset is known in
 * advance, so blocks may land in any order: two threads gather blocks while a mutex lets only one
 * of them write at a time. Also keeps a sort's temporary files beside its output and removes any
 * still held when the holder is destroyed.
 */
#include "sort_programs/sorted_output.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "errors/run_error.h"
#include "sort_programs/side_by_side.h"

namespace teldup {
namespace {

constexpr int kTemporaryNameAttempts = 1000;
constexpr size_t kBlockBytes = 1 << 20;

// The output cut into blocks of a fixed number of lines, with the place of
// each block in the file.
class OutputBlocks {
 public:
  OutputBlocks(const LineTable& lines, const LineOrder& order)
      : lines_(lines),
        order_(order),
        lines_per_block_(
            std::max<size_t>(1, kBlockBytes / (lines.longest_line() + kLineEndLength))),
        count_((order.size() + lines_per_block_ - 1) / lines_per_block_) {
    if (lines.uniform_line_length()) return;  // each block's place follows from its number
    offsets_.resize(count_ + 1, 0);
    run_on_halves(order.size(), count_,
                  [&](size_t, size_t begin, size_t end) { measure(begin, end); });
    // Turns lengths into starts: block lengths 5, 7 and 3, stored at offsets_[1..3], become 0, 5,
    // 12 and 15.
    for (size_t block = 0; block < count_; ++block) offsets_[block + 1] += offsets_[block];
  }

  size_t count() const { return count_; }

  uint64_t offset_of(size_t block) const {
    if (offsets_.empty()) {
      // With every line the same length, block 2 of 10485-line blocks of 98-byte lines starts at 2
      // * 10485 * 100 = 2097000.
      return uint64_t{block} * lines_per_block_ * (*lines_.uniform_line_length() + kLineEndLength);
    }
    return offsets_[block];
  }

  // Gathers the lines of `block` into `bytes`, which grows as needed.
  size_t gather(size_t block, std::vector<char>& bytes) const {
    const size_t first = block * lines_per_block_;
    const size_t end = std::min(order_.size(), first + lines_per_block_);
    size_t size = 0;
    for (size_t position = first; position < end; ++position) {
      if (position + kPrefetchDistance < end) {
        lines_.prefetch_line(order_.line_at(position + kPrefetchDistance));
      }
      const std::string_view line = lines_.line(order_.line_at(position));
      if (bytes.size() < size + line.size() + kLineEndLength) {
        // Doubling past the need keeps resizes few; the buffer may end larger than the block, so
        // callers use the returned size.
        bytes.resize(2 * (size + line.size() + kLineEndLength));
      }
      std::memcpy(bytes.data() + size, line.data(), line.size());
      std::memcpy(bytes.data() + size + line.size(), kLineEnd, kLineEndLength);
      size += line.size() + kLineEndLength;
    }
    return size;
  }

 private:
  // Puts the length of each block of [begin, end) one place after it.
  void measure(size_t begin, size_t end) {
    for (size_t block = begin; block < end; ++block) {
      const size_t first = block * lines_per_block_;
      const size_t last = std::min(order_.size(), first + lines_per_block_);
      uint64_t length = 0;
      for (size_t position = first; position < last; ++position) {
        length += lines_.line(order_.line_at(position)).size() + kLineEndLength;
      }
      offsets_[block + 1] = length;
    }
  }

  const LineTable& lines_;
  const LineOrder& order_;
  size_t lines_per_block_;
  size_t count_;
  std::vector<uint64_t> offsets_;  // when lines differ in length
};

}  // namespace

TemporaryFiles::~TemporaryFiles() {
  for (const std::string& path : held_) remove_leftover(files_, path);
}

NewFile TemporaryFiles::create(AccessRights access_rights) {
  std::optional<NewFile> created = create_numbered_file(
      files_, output_path_ + ".sorting", last_number_, kTemporaryNameAttempts, access_rights);
  if (created) {
    held_.push_back(created->path);
    return std::move(*created);
  }
  throw RunError(ErrorNumber::kPathFileAccessError,
                 output_path_ + ": no free name for a temporary file beside it");
}

void TemporaryFiles::remove(const std::string& path) {
  held_.erase(std::find(held_.begin(), held_.end(), path));
  files_.remove(path);
}

void TemporaryFiles::rename_over_output(const std::string& path) {
  // Renames before dropping the path from held_: if the rename fails, the file is still held and
  // the destructor removes it.
  files_.rename(path, output_path_);
  held_.erase(std::find(held_.begin(), held_.end(), path));
}

void write_sorted_lines(RandomAccessFile& file, const LineTable& lines, const LineOrder& order,
                        const BreakSignal& break_signal) {
  const OutputBlocks blocks(lines, order);
  std::mutex writing;          // one write at a time: a file system may not take two
  std::vector<char> bytes[2];  // a thread's; grows to a block's size
  // Gathering happens outside the lock, so one thread can fill its buffer while the other writes;
  // the break check comes before each block.
  share_out(order.size(), blocks.count(), [&](size_t thread, size_t block) {
    check_for_break(break_signal);
    const size_t size = blocks.gather(block, bytes[thread]);
    const std::lock_guard<std::mutex> lock(writing);
    file.write_at(blocks.offset_of(block), bytes[thread].data(), size);
  });
}

}  // namespace teldup
