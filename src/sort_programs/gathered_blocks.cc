/*
 * Hands out the sorted lines as CR LF-ended text in two alternating blocks. A second thread fills
 * one block while the caller writes the other; `full_` under `mutex_` tells whose turn each block
 * is, and `changed_` wakes either side. An empty block marks the end, and an exception in
 * gathering is stored in `failure_` and rethrown by next(). Without the thread, next() fills each
 * block itself.
 */
#include "sort_programs/gathered_blocks.h"

#include <cstring>
#include <system_error>

namespace teldup {
namespace {

constexpr size_t kBlockSize = 2 << 20;
constexpr char kLineEnd[] = "\r\n";
constexpr size_t kLineEndLength = 2;

}  // namespace

OutputBlock::OutputBlock() : bytes_(kBlockSize) {}

size_t OutputBlock::fill(const LineTable& lines, const LineOrder& order, size_t position) {
  size_ = 0;
  for (; position < order.size(); ++position) {
    const std::string_view line = lines.line(order.line_at(position));
    const size_t length = line.size() + kLineEndLength;
    // A line that does not fit ends the block, unless the block is still empty: then the buffer
    // grows to the line's length, so a 3 MiB line still goes out whole.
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

GatheredBlocks::GatheredBlocks(const LineTable& lines, const LineOrder& order)
    : lines_(lines), order_(order) {
  try {
    gatherer_ = std::thread([this] { gather_all(); });
  } catch (const std::system_error&) {
    // No second thread: next() gathers each block itself.
  }
}

GatheredBlocks::~GatheredBlocks() {
  if (!gatherer_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  gatherer_.join();
}

const OutputBlock& GatheredBlocks::next() {
  const size_t index = next_index_;
  // Blocks alternate 0, 1, 0, …, in the same order gather_all() fills them.
  next_index_ ^= 1;
  if (!gatherer_.joinable()) {
    gather_into(index);
    return blocks_[index];
  }
  std::unique_lock<std::mutex> lock(mutex_);
  // From the second call on, the caller is done with the other block, so the gatherer may refill
  // it.
  if (holding_) full_[index ^ 1] = false;  // the block returned before is free again
  holding_ = true;
  changed_.notify_all();
  changed_.wait(lock, [&] { return full_[index] || failure_; });
  if (failure_) std::rethrow_exception(failure_);
  return blocks_[index];
}

void GatheredBlocks::gather_all() {
  try {
    for (size_t index = 0;; index ^= 1) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        // Waits until the caller has given this block back.
        changed_.wait(lock, [&] { return !full_[index] || stopping_; });
        if (stopping_) return;
      }
      // The caller does not touch a block that is not full.
      const bool last = gather_into(index);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        full_[index] = true;
      }
      changed_.notify_all();
      if (last) return;
    }
  } catch (...) {
    std::lock_guard<std::mutex> lock(mutex_);
    failure_ = std::current_exception();
    changed_.notify_all();
  }
}

bool GatheredBlocks::gather_into(size_t index) {
  next_position_ = blocks_[index].fill(lines_, order_, next_position_);
  // fill() takes at least one line while any remain, so an empty block means every line has been
  // gathered.
  return blocks_[index].size() == 0;
}

}  // namespace teldup
