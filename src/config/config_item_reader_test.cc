/*
 * Checks ConfigItemReader against a table of byte strings and the items each yields, plus one long
 * item; every case ends with two error-62 markers, showing the end keeps raising.
 */
#include "config/config_item_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "errors/run_error.h"

namespace teldup {
namespace {

using namespace std::string_literals;

// Reads items until error 62 and returns them, with "<62>" for the error and
// one more attempt after it (a Ctrl-Z keeps raising).
std::vector<std::string> items_of(const std::string& bytes) {
  // The reader holds a view into `bytes`, which outlives it here.
  ConfigItemReader reader(bytes);
  std::vector<std::string> items;
  // The cap of 20 attempts bounds a reader that never reaches its end; normal cases stop at the
  // second error in a row.
  for (int i = 0; i < 20; ++i) {
    try {
      items.push_back(reader.read_item());
    } catch (const RunError& error) {
      EXPECT_EQ(ErrorNumber::kInputPastEndOfFile, error.number());
      items.push_back("<62>");
      if (items.size() >= 2 && items[items.size() - 2] == "<62>") break;
    }
  }
  return items;
}

struct ItemCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> items;
};

// Cases holding a NUL use the s suffix so the std::string keeps that byte, and each Ctrl-Z escape
// is split from a following "cd", whose hex-digit letters would otherwise join the escape.
const ItemCase kItemCases[] = {
    {"CrLfLines", "a\r\nb\r\n", {"a", "b", "<62>", "<62>"}},
    {"LastItemWithoutLineEnd", "a\r\nlast", {"a", "last", "<62>", "<62>"}},
    {"EmptyLineGivesEmptyItem", "\r\nb\r\n", {"", "b", "<62>", "<62>"}},
    {"EmptyFile", "", {"<62>", "<62>"}},
    {"SpacesThenEndOfFile", "a\r\n   ", {"a", "<62>", "<62>"}},
    {"CommaSplitsALine", "C:\\PCB\\USERS,WORD\r\nc\r\n", {"C:\\PCB\\USERS", "WORD", "c", "<62>", "<62>"}},
    {"LfOnlyLineEndsRunTogether", "a\nb\nc\n", {"abc", "<62>", "<62>"}},
    {"LfCrLineEndsRunTogether", "a\n\rb\n\r", {"ab", "<62>", "<62>"}},
    {"CrAloneEndsAnItem", "a\rb\r", {"a", "b", "<62>", "<62>"}},
    {"NulDroppedInsideUnquotedItem", "a\0b\r\n"s, {"ab", "<62>", "<62>"}},
    {"LeadingBlanksAndTabsTrimmedTrailingTabKept", "  \t x y \t  \r\n", {"x y \t", "<62>", "<62>"}},
    {"LowerCaseLetterBetweenBlanks", " s \r\n", {"s", "<62>", "<62>"}},
    {"QuotedKeepsCommasBlanksAndLineEnds", "\" a,b\r\nc \"\r\nnext\r\n",
     {" a,b\r\nc ", "next", "<62>", "<62>"}},
    {"QuotedDropsNul", "\"a\0b\"\r\n"s, {"ab", "<62>", "<62>"}},
    {"QuotedWithoutClosingQuoteRunsToEnd", "\"abc\r\ndef\r\n", {"abc\r\ndef\r\n", "<62>", "<62>"}},
    {"BlanksAndCommaAfterClosingQuoteConsumed", "\"a\"  ,b\r\n", {"a", "b", "<62>", "<62>"}},
    {"OtherCharacterAfterClosingQuoteStartsNextItem", "\"a\"x\r\n", {"a", "x", "<62>", "<62>"}},
    {"CrWithoutLfAfterClosingQuote", "\"a\"\rb", {"a", "b", "<62>", "<62>"}},
    {"SpacesBeforeQuoteSkipped", "   \"a b\"\r\n", {"a b", "<62>", "<62>"}},
    {"CtrlZBeforeAnItem", "a\r\n\x1a\r\nb\r\n", {"a", "<62>", "<62>"}},
    {"CtrlZInsideAnItemEndsIt", "ab\x1a" "cd\r\ne\r\n", {"ab", "<62>", "<62>"}},
    {"CtrlZInsideQuotedItemEndsIt", "\"ab\x1a" "cd\"\r\n", {"ab", "<62>", "<62>"}},
};

// GoogleTest names a case by its name, not by its bytes.
void PrintTo(const ItemCase& item_case, std::ostream* out) { *out << item_case.name; }

class ConfigItemReaderTest : public ::testing::TestWithParam<ItemCase> {};

// The whole sequence is compared, error markers included, so an extra or missing item fails the
// case.
TEST_P(ConfigItemReaderTest, ReadsItemsByTheItemRules) {
  EXPECT_EQ(GetParam().items, items_of(GetParam().bytes));
}

// The fourth argument names each instance by its case name, so every name must be a valid,
// distinct test name.
INSTANTIATE_TEST_SUITE_P(Items, ConfigItemReaderTest, ::testing::ValuesIn(kItemCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A 5000-byte item shows an unquoted item is not cut at any fixed buffer size.
TEST(ConfigItemReaderLength, ItemsHaveNoLengthLimit) {
  const std::string long_path(5000, 'p');
  EXPECT_EQ((std::vector<std::string>{long_path, "<62>", "<62>"}), items_of(long_path + "\r\n"));
}

}  // namespace
}  // namespace teldup
