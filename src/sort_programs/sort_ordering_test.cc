#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

#include "sort_programs/sort_program.h"
#include "testing/end_to_end_fixture.h"
#include "testing/fake_file_system.h"
#include "testing/stop_signals.h"

namespace teldup {
namespace {

using namespace std::string_literals;

// Sorts files in memory with the real program code and tells what came out.
class SortOrdering : public ::testing::Test {
 protected:
  // The output of sorting `input` with `keys` (e.g. "/+1,2").
  std::string sorted(const std::string& input, const std::vector<std::string>& keys = {},
                     SortDialect dialect = SortDialect::kSortf) {
    return sorted_within(std::numeric_limits<uint64_t>::max(), input, keys, dialect);
  }

  // The same within a memory budget of `memory_budget` bytes.
  std::string sorted_within(uint64_t memory_budget, const std::string& input,
                            const std::vector<std::string>& keys,
                            SortDialect dialect = SortDialect::kSortf) {
    files_.add_file("IN", input);
    std::vector<std::string> arguments = {"IN", "OUT"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    StringSink errors;
    SortSettings settings;
    settings.memory_budget = memory_budget;
    EXPECT_EQ(0, run_sort_program(dialect, arguments, settings, files_, errors, NoStop()));
    EXPECT_EQ("", errors.text);
    EXPECT_TRUE(files_.exists("OUT"));
    return files_.contents("OUT");
  }

  FakeFileSystem files_;
};

TEST_F(SortOrdering, EqualKeysKeepInputOrder) {
  EXPECT_EQ("a2\r\na4\r\nb1\r\nb3\r\nb5\r\n", sorted("b1\r\na2\r\nb3\r\na4\r\nb5\r\n", {"/+1,1"}));
}

TEST_F(SortOrdering, KeysLongerThanOnePackedWindowStillDecideAndTie) {
  // All lines agree on their first fifteen key bytes; the sixteenth decides,
  // and lines equal over all seventeen keep their order.
  const std::string input =
      "ABCDEFGHIJKLMNOz- 1\r\n"
      "ABCDEFGHIJKLMNOa- 2\r\n"
      "ABCDEFGHIJKLMNOz- 3\r\n"
      "ABCDEFGHIJKLMNOa- 4\r\n";
  EXPECT_EQ(
      "ABCDEFGHIJKLMNOa- 2\r\n"
      "ABCDEFGHIJKLMNOa- 4\r\n"
      "ABCDEFGHIJKLMNOz- 1\r\n"
      "ABCDEFGHIJKLMNOz- 3\r\n",
      sorted(input, {"/+1,17"}));
}

TEST_F(SortOrdering, ALineLongerThanAnOutputBlockComesOutWhole) {
  const std::string long_line(3 << 20, 'm');
  EXPECT_EQ("a\r\n" + long_line + "\r\nz\r\n", sorted("z\n" + long_line + "\na\n"));
}

TEST_F(SortOrdering, LaterKeysDecideOnlyBetweenLinesEqualOnEarlierOnes) {
  EXPECT_EQ("aaaa\r\nbbaa\r\nccaa\r\naabb\r\n",
            sorted("bbaa\r\naabb\r\nccaa\r\naaaa\r\n", {"/+3,2", "/+1,2"}));
}

TEST_F(SortOrdering, WithoutKeysTheWholeLineIsTheKey) {
  EXPECT_EQ("ab\r\nab c\r\nabc\r\nb\r\n", sorted("abc\r\nb\r\nab c\r\nab\r\n"));
}

TEST_F(SortOrdering, BytesCompareUnsignedSoBytesAbove127FollowAscii) {
  EXPECT_EQ("Zulu\r\nzoo\r\n\x80\r\n\xE9t\xE9\r\n", sorted("\xE9t\xE9\r\nzoo\r\n\x80\r\nZulu\r\n"));
}

TEST_F(SortOrdering, MissingBytesOfAShortLineAreLowerThanAnyByte) {
  // Key columns 3-4: "" < "c" < "c\0" < "cd".
  EXPECT_EQ("ab\r\nxxc\r\nyyc\x00\r\nabcd\r\n"s,
            sorted("abcd\r\nyyc\x00\r\nab\r\nxxc\r\n"s, {"/+3,2"}));
}

TEST_F(SortOrdering, AMissingByteStaysLowerThanAZeroByteWhateverFollows) {
  // Keys column 3, then column 1. The first line holds a zero byte in column
  // 3, the second has no column 3: it is lower although its second key is
  // higher.
  EXPECT_EQ("z\r\na\x00\x00\r\n"s, sorted("a\x00\x00\r\nz\r\n"s, {"/+3,1", "/+1,1"}));
}

TEST_F(SortOrdering, KeysBeyondEveryLineLeaveInputOrder) {
  EXPECT_EQ("b\r\na\r\n", sorted("b\r\na\r\n", {"/+100,4294967295"}));
}

struct LineEndCase {
  const char* name;
  std::string input;
  std::string output;
};

TEST_F(SortOrdering, LinesEndAtLineFeedAndAllComeOutWithCrLf) {
  const LineEndCase cases[] = {
      {"CR LF", "b\r\na\r\n", "a\r\nb\r\n"},
      {"LF only", "b\na\n", "a\r\nb\r\n"},
      {"mixed ends", "b\na\r\nc\n", "a\r\nb\r\nc\r\n"},
      {"last line without end", "b\r\nc\r\na", "a\r\nb\r\nc\r\n"},
      {"empty lines", "b\n\n\r\n", "\r\n\r\nb\r\n"},
      {"CR not before LF is text", "a\rc\nab\n", "a\rc\r\nab\r\n"},
      {"final Ctrl-Z dropped", "b\r\na\r\n\x1A", "a\r\nb\r\n"},
      {"final Ctrl-Z after a line without end", "b\r\na\x1A", "a\r\nb\r\n"},
      {"only the last of two Ctrl-Z dropped", "a\r\n\x1A\x1A", "\x1A\r\na\r\n"},
      {"Ctrl-Z not at the very end kept", "b\r\n\x1A\r\na\r\n", "\x1A\r\na\r\nb\r\n"},
      {"empty input", "", ""},
      {"only a Ctrl-Z", "\x1A", ""},
  };
  for (const LineEndCase& line_end : cases) {
    SCOPED_TRACE(line_end.name);
    EXPECT_EQ(line_end.output, sorted(line_end.input));
  }
}

// A listing line as teldup writes it, with security level 10 and the
// password SECRET.
std::string listing_line(const std::string& name, const std::string& phone_and_source,
                         const std::string& date) {
  return teldup::listing_line(name, "10", phone_and_source, "SECRET", date);
}

TEST_F(SortOrdering, PhoneSortOrdersByPhoneNameSourceAndDate) {
  const std::string smith_home = listing_line("SMITH JOHN", "    555 1234 - HOM", "03-04-95");
  const std::string smith_business = listing_line("SMITH JOHN", "    555 1234 - BUS", "03-04-95");
  const std::string adams_95 = listing_line("ADAMS ANN", "    555 1234 - ID", "01-02-95");
  const std::string zed = listing_line("ZED ZOE", "212 555 0000 - HOM", "01-01-90");
  const std::string adams_94 = listing_line("ADAMS ANN", "    555 1234 - ID", "12-31-94");
  const std::string adams_94_earlier_day =
      listing_line("ADAMS ANN", "    555 1234 - ID", "12-30-94");
  const std::string input =
      smith_home + smith_business + adams_95 + zed + adams_94 + adams_94_earlier_day;
  const std::string expected =
      adams_94_earlier_day + adams_94 + adams_95 + smith_business + smith_home + zed;
  EXPECT_EQ(expected, sorted(input, {"/+31,12", "/+1,25", "/+46,3", "/+77,2", "/+71,2", "/+74,2"}));
  EXPECT_EQ(expected, sorted(input, {"/+31:12", "/+1:25", "/+46:3", "/+77:2", "/+71:2", "/+74:2"},
                             SortDialect::kQsort));
}

TEST_F(SortOrdering, KeyBytesFarIntoALongLineDecideAndShortLinesComeFirst) {
  // Whole lines that agree on their first 140 bytes; beyond them some end,
  // some hold a zero byte, some high bytes, and many are equal to the end.
  const std::string shared(140, 'k');
  const std::string tails[] = {
      "b", "", std::string(1, '\0'), "\xFF\x01", "b", "ab", "\xFF", "a", "", "b\x80", "a"};
  std::vector<std::string> lines;
  std::string input;
  for (int copy = 0; copy < 300; ++copy) {
    for (const std::string& tail : tails) {
      lines.push_back(shared + tail + (copy % 3 == 0 ? "" : std::string(copy % 7, 'z')));
      input += lines.back() + "\r\n";
    }
  }
  std::stable_sort(lines.begin(), lines.end());  // bytes compare unsigned
  std::string expected;
  for (const std::string& line : lines) expected += line + "\r\n";
  EXPECT_EQ(expected, sorted(input));
}

TEST_F(SortOrdering, InputMayBeTheOutputItselfInMemoryAndInRuns) {
  for (const uint64_t memory_budget : {std::numeric_limits<uint64_t>::max(), uint64_t{4}}) {
    SCOPED_TRACE(memory_budget);
    files_.add_file("LIST", "b\r\nc\r\na\r\n", 0640);
    StringSink errors;
    SortSettings settings;
    settings.memory_budget = memory_budget;
    EXPECT_EQ(0, run_sort_program(SortDialect::kSortf, {"LIST", "LIST", "/Q"}, settings, files_,
                                  errors, NoStop()));
    EXPECT_EQ("a\r\nb\r\nc\r\n", files_.contents("LIST"));
    EXPECT_EQ(0640u, files_.access_rights("LIST"));
    EXPECT_EQ(std::vector<std::string>{"LIST"}, files_.file_names());
  }
}

// The sort rules applied one comparison at a time, for checking the sort on
// many lines.
struct DirectComparison {
  std::vector<std::pair<size_t, size_t>> keys;  // column from 0, length

  // The byte in `column` as byte + 1, or 0 when the line is too short.
  static int digit(const std::string& line, size_t column) {
    return column < line.size() ? static_cast<unsigned char>(line[column]) + 1 : 0;
  }
  bool operator()(const std::string& left, const std::string& right) const {
    for (const auto& [column, length] : keys) {
      for (size_t offset = 0; offset < length; ++offset) {
        const int left_digit = digit(left, column + offset);
        const int right_digit = digit(right, column + offset);
        if (left_digit != right_digit) return left_digit < right_digit;
      }
    }
    return false;
  }
};

struct RandomLines {
  const char* name;
  int count;
  size_t shortest;  // random bytes after the line number
  size_t longest;
  int shared_start_percent;  // lines whose random bytes start alike
};

TEST_F(SortOrdering, AgreesWithDirectComparisonOnManyLines) {
  // Mostly one byte, with a few others (zero among them), gives runs of
  // ties of every size, so every window and every tie path is taken; lines
  // that start alike make one run far larger than the rest. Each line starts
  // with its number in columns 1-6, outside the keys, which shows whether
  // equal lines kept their order.
  const RandomLines shapes[] = {
      {"some lines too short for the keys", 3000, 0, 24, 0},
      {"every line long enough for the keys", 3000, 33, 50, 0},
      {"every line of one length", 3000, 40, 40, 0},
      {"one very large run of ties", 20000, 33, 50, 50},
  };
  const std::string kSharedStart =
      "ab\xFF\x01"
      "abaabbaaba";
  const char kBytes[] = {'\0', '\x01', 'a', 'b', '\xFF'};
  for (const RandomLines& shape : shapes) {
    SCOPED_TRACE(shape.name);
    std::mt19937 random(7);
    std::vector<std::string> lines;
    std::string input;
    for (int number = 0; number < shape.count; ++number) {
      std::string line = std::to_string(100000 + number);
      size_t length = shape.shortest + random() % (shape.longest - shape.shortest + 1);
      for (; length > 0; --length) line += random() % 4 != 0 ? 'a' : kBytes[random() % 5];
      if (static_cast<int>(random() % 100) < shape.shared_start_percent) {
        line.replace(6, kSharedStart.size(), kSharedStart);
      }
      lines.push_back(line);
      input += line + (shape.shortest == shape.longest || number % 2 ? "\r\n" : "\n");
    }
    const DirectComparison comparison{{{8, 9}, {6, 2}, {36, 3}, {17, 12}}};
    std::stable_sort(lines.begin(), lines.end(), comparison);
    std::string expected;
    for (const std::string& line : lines) expected += line + "\r\n";
    const std::vector<std::string> keys = {"/+9,9", "/+7,2", "/+37,3", "/+18,12"};
    EXPECT_EQ(expected, sorted(input, keys));
    // Within 2 KiB, chunks of 51 lines: dozens to hundreds of runs, merged
    // in groups where they are more than the merge takes at once.
    EXPECT_EQ(expected, sorted_within(2048, input, keys)) << "in runs";
  }
}

}  // namespace
}  // namespace teldup
