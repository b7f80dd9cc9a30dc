#include "sort_programs/key_layout.h"

#include <algorithm>

namespace teldup {
namespace {

constexpr uint64_t kDigitBase = 257;

}  // namespace

uint64_t KeyWindow::pack(std::string_view line) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
  uint64_t packed = 0;
  for (size_t index = 0; index < run_count_; ++index) {
    const Run& run = runs_[index];
    const size_t present =
        run.column >= line.size() ? 0 : std::min(run.length, line.size() - run.column);
    for (size_t offset = 0; offset < present; ++offset) {
      packed = packed * kDigitBase + bytes[run.column + offset] + 1;
    }
    for (size_t offset = present; offset < run.length; ++offset) packed *= kDigitBase;
  }
  for (size_t offset = 0; offset < padding_; ++offset) packed *= kDigitBase;
  return packed;
}

KeyLayout::KeyLayout(const std::vector<SortKey>& keys, size_t longest_line) {
  if (keys.empty()) {
    if (longest_line > 0) segments_.push_back({0, longest_line, 0});
    length_ = longest_line;
    return;
  }
  for (const SortKey& key : keys) {
    const uint64_t column = key.column - 1;
    if (column >= longest_line) continue;
    const size_t length = static_cast<size_t>(std::min<uint64_t>(key.length, longest_line - column));
    segments_.push_back({static_cast<size_t>(column), length, length_});
    length_ += length;
  }
}

KeyWindow KeyLayout::window_at(size_t first) const {
  KeyWindow window;
  const size_t end = std::min(first + kBytesPerWindow, length_);
  window.padding_ = kBytesPerWindow - (end > first ? end - first : 0);
  if (first >= end) return window;
  // The segment that holds key byte `first`: the last one starting at or before it.
  auto segment = std::prev(std::upper_bound(segments_.begin(), segments_.end(), first,
                                            [](size_t position, const Segment& candidate) {
                                              return position < candidate.key_start;
                                            }));
  for (size_t position = first; position < end; ++segment) {
    const size_t offset = position - segment->key_start;
    const size_t length = std::min(segment->length - offset, end - position);
    window.runs_[window.run_count_++] = {segment->column + offset, length};
    position += length;
  }
  return window;
}

}  // namespace teldup
