// The sort programs' argument and line parsing. The fuzz input is a command
// line ("sortf IN OUT /+1,3" or "qsort ..."), a LF, and the bytes of the
// input file, which is always named IN. A run either fails with one line on
// standard error and no file touched, or writes to OUTPUT exactly the lines
// of IN in the order of a plain stable sort on the keys, each ending in
// CR LF, and succeeds whenever the arguments are well-formed and name IN.
// The same sort within a memory budget smaller than IN (sorted in runs on
// disk and merged) ends alike and writes the same bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/output_sink.h"
#include "property_check.h"
#include "sort_programs/sort_program.h"
#include "testing/fake_file_system.h"
#include "testing/stop_signals.h"

namespace teldup {
namespace {

constexpr char kInputName[] = "IN";
constexpr uint32_t kInputPermissions = 0640;
// Columns and lengths up to this are surely small enough for any sort.
constexpr size_t kModestNumber = 1000000000;
constexpr size_t kHugeNumber = size_t{1} << 60;

struct Command {
  SortDialect dialect;
  std::vector<std::string> arguments;
};

struct Key {
  size_t column;
  size_t length;
};

std::vector<std::string> blank_separated_words(std::string_view text) {
  std::vector<std::string> words;
  size_t start = 0;
  while ((start = text.find_first_not_of(' ', start)) != std::string_view::npos) {
    const size_t end = std::min(text.find(' ', start), text.size());
    words.emplace_back(text.substr(start, end - start));
    start = end;
  }
  return words;
}

std::optional<Command> command_of(std::string_view line) {
  std::vector<std::string> words = blank_separated_words(line);
  if (words.empty() || (words[0] != "sortf" && words[0] != "qsort")) return std::nullopt;
  const SortDialect dialect = words[0] == "sortf" ? SortDialect::kSortf : SortDialect::kQsort;
  words.erase(words.begin());
  return Command{dialect, std::move(words)};
}

// The decimal number at the front of `text`, consumed; nothing when there is
// no digit. Numbers of any size are well-formed; beyond kHugeNumber they
// all name bytes past any line, so they are held as kHugeNumber.
std::optional<size_t> take_number(std::string_view& text) {
  size_t digits = 0;
  size_t number = 0;
  for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
    number = std::min(number * 10 + static_cast<size_t>(text[digits] - '0'), kHugeNumber);
  }
  if (digits == 0) return std::nullopt;
  text.remove_prefix(digits);
  return number;
}

// "/+c,l" (sortf) or "/+c:l" (qsort) with c and l at least 1.
std::optional<Key> key_of(std::string_view word, char separator) {
  if (word.substr(0, 2) != "/+") return std::nullopt;
  word.remove_prefix(2);
  const std::optional<size_t> column = take_number(word);
  if (!column || word.empty() || word.front() != separator) return std::nullopt;
  word.remove_prefix(1);
  const std::optional<size_t> length = take_number(word);
  if (!length || !word.empty() || *column == 0 || *length == 0) return std::nullopt;
  return Key{*column, *length};
}

// The keys of a well-formed command: INPUT, OUTPUT, then keys and, for
// sortf, /Q in either case. Nothing when the command is malformed.
std::optional<std::vector<Key>> keys_of(const Command& command) {
  if (command.arguments.size() < 2) return std::nullopt;
  const bool sortf = command.dialect == SortDialect::kSortf;
  std::vector<Key> keys;
  for (size_t index = 2; index < command.arguments.size(); ++index) {
    const std::string& word = command.arguments[index];
    if (sortf && (word == "/Q" || word == "/q")) continue;
    const std::optional<Key> key = key_of(word, sortf ? ',' : ':');
    if (!key) return std::nullopt;
    keys.push_back(*key);
  }
  return keys;
}

// A well-formed command that any sort must carry out: it sorts IN into a
// file of the current folder, on keys of modest numbers.
bool surely_succeeds(const Command& command) {
  const std::optional<std::vector<Key>> keys = keys_of(command);
  if (!keys || command.arguments[0] != kInputName) return false;
  if (command.arguments[1].find('/') != std::string::npos) return false;
  return std::all_of(keys->begin(), keys->end(), [](const Key& key) {
    return key.column <= kModestNumber && key.length <= kModestNumber;
  });
}

// Lines end at LF, with a CR just before the LF belonging to the end; a
// last line without an end is a line; a Ctrl-Z as the very last byte is no
// part of the text.
std::vector<std::string_view> lines_of(std::string_view text) {
  if (!text.empty() && text.back() == 26) text.remove_suffix(1);
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

// A line too short for a key lacks its last bytes, and a missing byte is
// lower than any byte: exactly how a shorter text compares with a longer
// one that starts with it.
std::string_view key_bytes(std::string_view line, const Key& key) {
  if (key.column > line.size()) return {};
  return line.substr(key.column - 1, key.length);
}

bool before(std::string_view left, std::string_view right, const std::vector<Key>& keys) {
  if (keys.empty()) return left < right;
  for (const Key& key : keys) {
    const int order = key_bytes(left, key).compare(key_bytes(right, key));
    if (order != 0) return order < 0;
  }
  return false;
}

std::string sorted_text(std::string_view input, const std::vector<Key>& keys) {
  std::vector<std::string_view> lines = lines_of(input);
  std::stable_sort(
      lines.begin(), lines.end(),
      [&keys](std::string_view left, std::string_view right) { return before(left, right, keys); });
  std::string text;
  for (const std::string_view line : lines) text.append(line).append("\r\n");
  return text;
}

void check_failure(const FakeFileSystem& files, const std::string& input,
                   const std::string& errors) {
  check_property(!errors.empty() && errors.find('\n') == errors.size() - 1,
                 "a failure is reported on one line of standard error");
  check_property(files.file_names() == std::vector<std::string>{kInputName} &&
                     files.contents(kInputName) == input,
                 "a failed sort leaves no file behind and the input as it was");
}

void check_success(FakeFileSystem& files, const Command& command, const std::string& input,
                   const std::string& errors) {
  const std::string& output = command.arguments[1];
  const std::optional<std::vector<Key>> keys = keys_of(command);
  check_property(errors.empty(), "a sort that succeeds is silent");
  check_property(command.arguments[0] == kInputName && keys, "only a well-formed command succeeds");
  check_property(files.file_names().size() == (output == kInputName ? 1 : 2),
                 "no temporary file is left");
  check_property(output == kInputName || files.contents(kInputName) == input,
                 "the input is left as it was");
  check_property(files.contents(output) == sorted_text(input, *keys),
                 "the output holds the input's lines in order");
  check_property(files.access_rights(output) == kInputPermissions,
                 "the output gets the input's permission bits");
}

// Sorts IN of `input` as `command` says, within `memory_budget` bytes.
struct SortOutcome {
  int status;
  std::string errors;
};
SortOutcome sort_within(FakeFileSystem& files, const Command& command, const std::string& input,
                        uint64_t memory_budget) {
  files.add_file(kInputName, input, kInputPermissions);
  StringSink errors;
  SortSettings settings;
  settings.memory_budget = memory_budget;
  const int status =
      run_sort_program(command.dialect, command.arguments, settings, files, errors, NoStop());
  return {status, errors.text};
}

void check_sort(std::string_view fuzz_input) {
  const size_t line_end = fuzz_input.find('\n');
  if (line_end == std::string_view::npos) return;
  const std::optional<Command> command = command_of(fuzz_input.substr(0, line_end));
  if (!command) return;
  const std::string input(fuzz_input.substr(line_end + 1));

  FakeFileSystem files;
  const SortOutcome outcome =
      sort_within(files, *command, input, std::numeric_limits<uint64_t>::max());
  // A budget of a few lines' bytes: runs of one line up to a few.
  FakeFileSystem files_in_runs;
  const SortOutcome in_runs = sort_within(files_in_runs, *command, input, 1 + input.size() / 3);
  check_property(in_runs.status == outcome.status && in_runs.errors == outcome.errors &&
                     files_in_runs.file_names() == files.file_names(),
                 "a sort within a memory budget ends as one in memory");
  if (outcome.status != 0) {
    check_failure(files, input, outcome.errors);
    check_property(!surely_succeeds(*command),
                   "a well-formed command on IN into the current folder succeeds");
    return;
  }
  check_success(files, *command, input, outcome.errors);
  check_property(
      files_in_runs.contents(command->arguments[1]) == files.contents(command->arguments[1]),
      "a sort within a memory budget writes what one in memory writes");
}

}  // namespace
}  // namespace teldup

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  teldup::check_sort(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
