#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace teldup {

// A short text put together piece by piece without allocating; what does not
// fit in its 40 characters is dropped.
class TypedText {
 public:
  static constexpr size_t kCapacity = 40;

  TypedText& add(std::string_view text) {
    const size_t count = std::min(text.size(), kCapacity - length_);
    std::copy_n(text.data(), count, bytes_ + length_);
    length_ += count;
    return *this;
  }
  TypedText& add(char character) { return add(std::string_view(&character, 1)); }
  // Adds blanks up to `length` characters in all.
  TypedText& pad_to(size_t length) {
    while (length_ < std::min(length, kCapacity)) bytes_[length_++] = ' ';
    return *this;
  }

  std::string_view text() const { return std::string_view(bytes_, length_); }

 private:
  char bytes_[kCapacity];
  size_t length_ = 0;
};

}  // namespace teldup
