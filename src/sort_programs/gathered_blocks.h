#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "sort_programs/line_order.h"
#include "sort_programs/line_table.h"

namespace teldup {

// A block of output lines, each ending in CR LF, gathered from the input in
// sorted order.
class OutputBlock {
 public:
  OutputBlock();

  const char* data() const { return bytes_.data(); }
  size_t size() const { return size_; }

  // Gathers the lines from `position` in `order` on, as many as fit, but
  // always at least one (a longer line makes the block grow). Returns the
  // position of the first line left out.
  size_t fill(const LineTable& lines, const LineOrder& order, size_t position);

 private:
  std::vector<char> bytes_;
  size_t size_ = 0;
};

// The sorted lines in blocks, gathered by a second thread while the caller
// writes the block before: gathering from the input and copying into the
// file then use both processors. Where no second thread can be had, each
// block is gathered when it is asked for.
class GatheredBlocks {
 public:
  GatheredBlocks(const LineTable& lines, const LineOrder& order);
  // Stops the gathering and waits for it.
  ~GatheredBlocks();
  GatheredBlocks(const GatheredBlocks&) = delete;
  GatheredBlocks& operator=(const GatheredBlocks&) = delete;

  // The next block, empty after the last one; the block returned before is
  // given back. Raises what gathering raised (std::bad_alloc).
  const OutputBlock& next();

 private:
  void gather_all();
  // Fills block `index`; returns whether it was the last (empty) one.
  bool gather_into(size_t index);

  const LineTable& lines_;
  const LineOrder& order_;
  size_t next_position_ = 0;  // the first line not gathered yet
  std::array<OutputBlock, 2> blocks_;
  std::array<bool, 2> full_ = {false, false};
  size_t next_index_ = 0;  // the block that next() returns next
  bool holding_ = false;   // whether the caller holds a block
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread gatherer_;
};

}  // namespace teldup
