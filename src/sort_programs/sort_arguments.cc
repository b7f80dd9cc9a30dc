#include "sort_programs/sort_arguments.h"

#include <optional>
#include <string_view>

#include "errors/run_error.h"

namespace teldup {
namespace {

struct DialectForm {
  char separator;      // between column and length in a key
  const char* usage;   // the command form, for messages
  bool accepts_quiet;  // whether /Q is a known switch
};

DialectForm form_of(SortDialect dialect) {
  if (dialect == SortDialect::kSortf) return {',', "sortf INPUT OUTPUT /+c,l ... [/Q]", true};
  return {':', "qsort INPUT OUTPUT /+c:l ...", false};
}

[[noreturn]] void reject(const std::string& problem) {
  throw RunError(ErrorNumber::kIllegalFunctionCall, problem);
}

bool is_key_switch(std::string_view word) { return word.size() >= 2 && word.substr(0, 2) == "/+"; }

bool is_quiet_switch(std::string_view word) { return word == "/Q" || word == "/q"; }

// A word in a file name's place that is plainly a switch means a file name is
// missing; taking it as a name would create or read a file called "/+31,12".
bool looks_like_switch(std::string_view word) {
  return is_key_switch(word) || is_quiet_switch(word);
}

// Reads the decimal number at the front of `text`, consuming its digits.
// Nothing when there is no digit or the number is larger than any key can be.
std::optional<uint64_t> take_number(std::string_view& text) {
  size_t digits = 0;
  uint64_t value = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    value = value * 10 + static_cast<uint64_t>(text[digits] - '0');
    if (value > kLargestKeyNumber) return std::nullopt;
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  text.remove_prefix(digits);
  return value;
}

SortKey parse_key(const std::string& word, const DialectForm& form) {
  const std::string fault = "bad key \"" + word + "\" (usage: " + form.usage + ")";
  std::string_view rest(word);
  rest.remove_prefix(2);  // "/+"
  const std::optional<uint64_t> column = take_number(rest);
  if (!column || rest.empty() || rest.front() != form.separator) reject(fault);
  rest.remove_prefix(1);
  const std::optional<uint64_t> length = take_number(rest);
  if (!length || !rest.empty() || *column == 0 || *length == 0) reject(fault);
  return SortKey{*column, *length};
}

}  // namespace

SortRequest parse_sort_arguments(SortDialect dialect, const std::vector<std::string>& arguments) {
  const DialectForm form = form_of(dialect);
  size_t names = 0;
  while (names < 2 && names < arguments.size() && !looks_like_switch(arguments[names])) ++names;
  if (names < 2) {
    reject(std::string(names == 0 ? "missing input and output file names"
                                  : "missing output file name") +
           " (usage: " + form.usage + ")");
  }

  SortRequest request{arguments[0], arguments[1], {}};
  for (size_t index = 2; index < arguments.size(); ++index) {
    const std::string& word = arguments[index];
    if (is_key_switch(word)) {
      request.keys.push_back(parse_key(word, form));
    } else if (!(is_quiet_switch(word) && form.accepts_quiet)) {
      const char* what =
          !word.empty() && word.front() == '/' ? "unknown switch" : "unexpected argument";
      reject(std::string(what) + " \"" + word + "\" (usage: " + form.usage + ")");
    }
  }
  return request;
}

}  // namespace teldup
