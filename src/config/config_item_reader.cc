/*
 * Splits a byte view into configuration items on demand: read_item skips spaces, checks for the
 * end or a Ctrl-Z mark, then hands off to the quoted or unquoted reader, which also consumes the
 * item's separator. position_ only moves forward, and end_mark_met_, once set by any reader, keeps
 * at_end true for good.
 */
#include "config/config_item_reader.h"

#include "errors/run_error.h"
#include "platform/end_of_file_mark.h"

namespace teldup {
namespace {

constexpr char kQuote = '"';

}  // namespace

bool ConfigItemReader::at_end() const { return end_mark_met_ || position_ >= bytes_.size(); }

void ConfigItemReader::skip_spaces() {
  while (position_ < bytes_.size() && bytes_[position_] == ' ') ++position_;
}

std::string ConfigItemReader::read_item() {
  skip_spaces();
  // The mark is not consumed; the flag alone makes at_end true, so this call and every later one
  // raise error 62.
  if (!at_end() && bytes_[position_] == kEndOfFileMark) end_mark_met_ = true;
  if (at_end()) {
    throw RunError(ErrorNumber::kInputPastEndOfFile, "TELDUP.CFG: too few items");
  }
  if (bytes_[position_] == kQuote) return read_quoted_item();
  return read_unquoted_item();
}

std::string ConfigItemReader::read_quoted_item() {
  std::string item;
  ++position_;  // the opening quote
  for (; position_ < bytes_.size(); ++position_) {
    const char c = bytes_[position_];
    if (c == kEndOfFileMark) {
      end_mark_met_ = true;
      return item;
    }
    if (c == kQuote) break;
    if (c != '\0') item.push_back(c);
  }
  // Without a closing quote the item is everything after the opening quote up to the end, line
  // ends included.
  if (position_ >= bytes_.size()) return item;  // no closing quote
  ++position_;
  skip_spaces();
  if (position_ < bytes_.size()) {
    if (bytes_[position_] == ',') {
      ++position_;
    } else if (bytes_[position_] == '\r') {
      ++position_;
      if (position_ < bytes_.size() && bytes_[position_] == '\n') ++position_;
    }
  }
  return item;
}

std::string ConfigItemReader::read_unquoted_item() {
  std::string item;
  char previous = '\0';
  for (; position_ < bytes_.size(); ++position_) {
    const char c = bytes_[position_];
    if (c == kEndOfFileMark) {
      end_mark_met_ = true;
      break;
    }
    if (c == ',') {
      ++position_;
      break;
    }
    // A CR right after a LF does not end the item but is dropped, so LF CR line ends run lines
    // together.
    if (c == '\r' && previous != '\n') {
      ++position_;
      if (position_ < bytes_.size() && bytes_[position_] == '\n') ++position_;
      break;
    }
    previous = c;
    if (c != '\n' && c != '\r' && c != '\0') item.push_back(c);
  }
  // Leading blanks, TABs and LFs go but only trailing spaces, so "x y", space, TAB keeps its TAB;
  // first_kept is never a space, so last_kept is never before it.
  const size_t first_kept = item.find_first_not_of(" \t\n");
  if (first_kept == std::string::npos) return "";
  const size_t last_kept = item.find_last_not_of(' ');
  return item.substr(first_kept, last_kept - first_kept + 1);
}

}  // namespace teldup
