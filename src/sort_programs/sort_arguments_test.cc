/*
 * Checks parse_sort_arguments against two tables: argument lists it must accept, with the input,
 * output and keys in priority order they must give, and argument lists it must reject, each with a
 * phrase or word its RunError message must contain. Both dialects are covered, including each
 * one's key form written in the other's.
 */
#include "sort_programs/sort_arguments.h"

#include <gtest/gtest.h>

#include "errors/run_error.h"

namespace teldup {
namespace {

constexpr SortDialect kSortf = SortDialect::kSortf;
constexpr SortDialect kQsort = SortDialect::kQsort;

struct GoodArguments {
  SortDialect dialect;
  std::vector<std::string> words;
  std::string input;
  std::string output;
  std::vector<SortKey> keys;
};

// Leading zeros are read as decimal ("/+007,010" gives 7 and 10), 4294967295 is the largest column
// or length accepted, one name may be both input and output, and sortf takes /q as well as /Q.
const GoodArguments kGoodArguments[] = {
    {kSortf, {"IN", "OUT"}, "IN", "OUT", {}},
    {kSortf,
     {"REPORT.$$$", "REPORT.$$1", "/+31,12", "/+1,25", "/+46,3", "/+77,2", "/+71,2", "/+74,2"},
     "REPORT.$$$",
     "REPORT.$$1",
     {{31, 12}, {1, 25}, {46, 3}, {77, 2}, {71, 2}, {74, 2}}},
    {kSortf,
     {"/bbs/LISTING.TXT", "REPORT.$$$", "/+57,12", "/+1,25", "/Q"},
     "/bbs/LISTING.TXT",
     "REPORT.$$$",
     {{57, 12}, {1, 25}}},
    {kSortf, {"IN", "OUT", "/q", "/+2,3"}, "IN", "OUT", {{2, 3}}},
    {kSortf, {"IN", "OUT", "/+007,010"}, "IN", "OUT", {{7, 10}}},
    {kSortf, {"IN", "OUT", "/+4294967295,4294967295"}, "IN", "OUT", {{4294967295, 4294967295}}},
    {kQsort,
     {"REPORT.$$$", "REPORT.$$1", "/+31:12", "/+1:25"},
     "REPORT.$$$",
     "REPORT.$$1",
     {{31, 12}, {1, 25}}},
    {kQsort, {"IN", "IN"}, "IN", "IN", {}},
};

TEST(SortArguments, AcceptsInputOutputAndKeysInPriorityOrder) {
  for (const GoodArguments& good : kGoodArguments) {
    SCOPED_TRACE(::testing::PrintToString(good.words));
    const SortRequest request = parse_sort_arguments(good.dialect, good.words);
    EXPECT_EQ(good.input, request.input);
    EXPECT_EQ(good.output, request.output);
    EXPECT_EQ(good.keys, request.keys);
  }
}

struct BadArguments {
  SortDialect dialect;
  std::vector<std::string> words;
  std::string named_in_message;
};

// A switch in a file name's place counts as a missing name, so {"IN", "/+1,2"} is reported as a
// missing output rather than a bad key. 4294967296 is one above the largest key number, and
// take_number gives up as soon as the value passes that limit, so the 23-digit length fails
// without overflowing.
const BadArguments kBadArguments[] = {
    {kSortf, {}, "missing input and output"},
    {kSortf, {"IN"}, "missing output"},
    {kQsort, {"IN"}, "missing output"},
    {kSortf, {"IN", "/+1,2"}, "missing output"},
    {kSortf, {"IN", "/Q"}, "missing output"},
    {kSortf, {"/+1,2", "IN", "OUT"}, "missing input and output"},
    {kSortf, {"IN", "OUT", "/+31:12"}, "/+31:12"},
    {kQsort, {"IN", "OUT", "/+31,12"}, "/+31,12"},
    {kQsort, {"IN", "OUT", "/Q"}, "/Q"},
    {kQsort, {"IN", "OUT", "/q"}, "/q"},
    {kSortf, {"IN", "OUT", "/+0,5"}, "/+0,5"},
    {kSortf, {"IN", "OUT", "/+5,0"}, "/+5,0"},
    {kSortf, {"IN", "OUT", "/+,5"}, "/+,5"},
    {kSortf, {"IN", "OUT", "/+5,"}, "/+5,"},
    {kSortf, {"IN", "OUT", "/+5"}, "/+5"},
    {kSortf, {"IN", "OUT", "/+"}, "/+"},
    {kSortf, {"IN", "OUT", "/+a,b"}, "/+a,b"},
    {kSortf, {"IN", "OUT", "/+-1,2"}, "/+-1,2"},
    {kSortf, {"IN", "OUT", "/+1,2x"}, "/+1,2x"},
    {kSortf, {"IN", "OUT", "/+1,,2"}, "/+1,,2"},
    {kSortf, {"IN", "OUT", "/+1,2,3"}, "/+1,2,3"},
    {kSortf, {"IN", "OUT", "/+ 1,2"}, "/+ 1,2"},
    {kSortf, {"IN", "OUT", "/+4294967296,1"}, "/+4294967296,1"},
    {kSortf, {"IN", "OUT", "/+1,99999999999999999999999"}, "/+1,99999999999999999999999"},
    {kSortf, {"IN", "OUT", "/R"}, "unknown switch \"/R\""},
    {kSortf, {"IN", "OUT", "EXTRA"}, "unexpected argument \"EXTRA\""},
    {kSortf, {"IN", "OUT", ""}, "unexpected argument \"\""},
    {kSortf, {"IN", "OUT", "/+1,2", "/QQ"}, "/QQ"},
};

// The message of the failure that `words` cause, or "accepted".
std::string rejection(SortDialect dialect, const std::vector<std::string>& words) {
  // A list that is wrongly accepted yields "accepted", which contains none of the expected
  // phrases, so that case fails while the loop goes on to the rest.
  try {
    parse_sort_arguments(dialect, words);
    return "accepted";
  } catch (const RunError& error) {
    EXPECT_EQ(ErrorNumber::kIllegalFunctionCall, error.number());
    return error.what();
  }
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(SortArguments, RejectsMalformedUnknownAndForeignSwitchesNamingTheWord) {
  for (const BadArguments& bad : kBadArguments) {
    SCOPED_TRACE(::testing::PrintToString(bad.words));
    const std::string message = rejection(bad.dialect, bad.words);
    EXPECT_TRUE(contains(message, bad.named_in_message)) << message;
  }
}

// The usage in a message comes from the program's own form, so a key written in the other
// program's form is answered with the correct form.
TEST(SortArguments, MessagesShowTheProgramsOwnKeyForm) {
  EXPECT_TRUE(contains(rejection(kSortf, {"IN", "OUT", "/+1:2"}), "sortf INPUT OUTPUT /+c,l"));
  EXPECT_TRUE(contains(rejection(kQsort, {"IN", "OUT", "/+1,2"}), "qsort INPUT OUTPUT /+c:l"));
}

}  // namespace
}  // namespace teldup
