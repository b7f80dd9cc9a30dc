#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace teldup {

// Reads the comma- and line-separated items of TELDUP.CFG one at a time, by
// the item rules of the configuration file:
// - spaces before an item are skipped;
// - a quoted item runs to the next double quote exactly (NUL bytes dropped);
//   after the closing quote, blanks and then one comma, or a CR with an
//   optional LF, are consumed;
// - an unquoted item runs to a comma (consumed), a CR (consumed with a
//   directly following LF) or the end of the file; LF bytes, a CR directly
//   after a LF, and NUL bytes inside it are dropped; it then loses its leading
//   blanks, TABs and LFs and its trailing spaces;
// - the end of the file, or a Ctrl-Z byte, before the first character of an
//   item raises error 62; after a Ctrl-Z every later item raises it too.
class ConfigItemReader {
 public:
  explicit ConfigItemReader(std::string_view bytes) : bytes_(bytes) {}

  // The next item. Raises RunError 62 (Input past end of file) when there is none.
  std::string read_item();

 private:
  bool at_end() const;
  std::string read_quoted_item();
  std::string read_unquoted_item();
  void skip_spaces();

  std::string_view bytes_;
  size_t position_ = 0;
  bool end_mark_met_ = false;  // a Ctrl-Z ends the file for good
};

}  // namespace teldup
