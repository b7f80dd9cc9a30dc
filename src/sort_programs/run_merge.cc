#include "sort_programs/run_merge.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <queue>
#include <string_view>

#include "sort_programs/sorted_output.h"

namespace teldup {
namespace {

constexpr size_t kSmallestRunBuffer = 16 << 10;
constexpr size_t kLargestRunBuffer = 4 << 20;
constexpr size_t kOutputBlock = 1 << 20;

// The lines of one run, read through a buffer, one at a time.
class RunReader {
 public:
  RunReader(std::unique_ptr<RandomAccessFile> file, size_t buffer_bytes)
      : file_(std::move(file)), buffer_(buffer_bytes) {}

  // Moves to the next line; false when the run has none left.
  bool advance() {
    start_ = end_;
    const char* line_feed = find_line_feed();
    if (line_feed == nullptr) {
      refill();
      line_feed = find_line_feed();
      if (line_feed == nullptr) return false;
    }
    end_ = static_cast<size_t>(line_feed - buffer_.data()) + 1;
    return true;
  }

  // The current line, without its CR LF.
  std::string_view line() const {
    return {buffer_.data() + start_, end_ - start_ - kLineEndLength};
  }
  // The current line with its CR LF.
  std::string_view record() const { return {buffer_.data() + start_, end_ - start_}; }

  void close() { file_->close(); }

 private:
  const char* find_line_feed() const {
    return static_cast<const char*>(std::memchr(buffer_.data() + start_, '\n', filled_ - start_));
  }

  // Keeps the unread bytes, moved to the front, and reads after them until
  // a whole line is there or the run ends.
  void refill() {
    std::memmove(buffer_.data(), buffer_.data() + start_, filled_ - start_);
    filled_ -= start_;
    start_ = end_ = 0;
    for (;;) {
      if (filled_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);  // a long line
      const size_t got =
          file_->read_at(offset_, buffer_.data() + filled_, buffer_.size() - filled_);
      offset_ += got;
      filled_ += got;
      if (got == 0 || find_line_feed() != nullptr) return;
    }
  }

  std::unique_ptr<RandomAccessFile> file_;
  std::vector<char> buffer_;
  size_t filled_ = 0;
  size_t start_ = 0;  // of the current line
  size_t end_ = 0;    // past the current line's LF
  uint64_t offset_ = 0;
};

// Output written in blocks, in order.
class BlockWriter {
 public:
  BlockWriter(RandomAccessFile& file, const BreakSignal& break_signal)
      : file_(file), break_signal_(break_signal) {
    block_.reserve(kOutputBlock);
  }

  void add(std::string_view record) {
    if (block_.size() + record.size() > kOutputBlock) flush();
    block_.append(record);
  }

  void flush() {
    check_for_break(break_signal_);
    file_.write_at(offset_, block_.data(), block_.size());
    offset_ += block_.size();
    block_.clear();
  }

 private:
  RandomAccessFile& file_;
  const BreakSignal& break_signal_;
  std::string block_;
  uint64_t offset_ = 0;
};

}  // namespace

void merge_runs(FileSystem& files, const std::vector<std::string>& run_paths,
                const KeyLayout& layout, RandomAccessFile& output, uint64_t buffer_bytes,
                const BreakSignal& break_signal) {
  const size_t run_buffer = static_cast<size_t>(std::clamp<uint64_t>(
      buffer_bytes / std::max<size_t>(1, run_paths.size()), kSmallestRunBuffer, kLargestRunBuffer));
  std::vector<RunReader> runs;
  runs.reserve(run_paths.size());
  for (const std::string& path : run_paths) {
    runs.emplace_back(files.open_for_reading(path), run_buffer);
  }
  // The run whose current line comes next on top: the lower key, and on
  // equal keys the earlier run.
  const KeyLayout::Comparer compare = layout.comparer_from(0);
  auto after = [&](size_t left, size_t right) {
    const int order = compare(runs[left].line(), runs[right].line());
    return order != 0 ? order > 0 : left > right;
  };
  std::priority_queue<size_t, std::vector<size_t>, decltype(after)> next(after);
  for (size_t run = 0; run < runs.size(); ++run) {
    if (runs[run].advance()) next.push(run);
  }
  BlockWriter writer(output, break_signal);
  while (!next.empty()) {
    const size_t run = next.top();
    next.pop();
    writer.add(runs[run].record());
    if (runs[run].advance()) next.push(run);
  }
  writer.flush();
  for (RunReader& run : runs) run.close();
}

}  // namespace teldup
