/*
 * Tests text_asked_for through a helper that sorts each answer into "help", "version" or "run" by
 * how its text begins. That lets the table state only which request each command line makes.
 * Further tests cover an empty argv passed as null and the key words that the usage must contain.
 */
#include "driver/program_arguments.h"

#include <gtest/gtest.h>

#include <vector>

namespace teldup {
namespace {

// What `words` (the program name first) asks for: "help", "version" or "run".
std::string request_of(std::vector<const char*> words) {
  const std::optional<std::string> text =
      text_asked_for(static_cast<int>(words.size()), words.data());
  if (!text) return "run";
  // rfind from position 0 can match only at the very start, so these two lines test prefixes.
  if (text->rfind("Usage: teldup\n", 0) == 0) return "help";
  if (text->rfind("teldup ", 0) == 0) return "version";
  // A text of neither kind is returned whole, so the failing comparison shows what came back.
  return "unknown text: " + *text;
}

TEST(ProgramArgumentsTest, OnlyALoneHelpOrVersionAsksForAText) {
  const struct {
    std::vector<const char*> words;
    const char* request;
  } cases[] = {
      {{"teldup"}, "run"},
      {{"teldup", "--help"}, "help"},
      {{"teldup", "--version"}, "version"},
      {{"teldup", "--help", "--version"}, "run"},
      {{"teldup", "--version", "extra"}, "run"},
      {{"teldup", "extra", "--help"}, "run"},
      {{"teldup", "-h"}, "run"},
      {{"teldup", "help"}, "run"},
      {{"teldup", "--HELP"}, "run"},
      {{"teldup", "--help "}, "run"},
      {{"teldup", "--vers"}, "run"},
      {{"teldup", ""}, "run"},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(::testing::PrintToString(example.words));
    EXPECT_EQ(example.request, request_of(example.words));
  }
}

// Count 0 with a null pointer shows that the count is checked before any entry is read.
TEST(ProgramArgumentsTest, NoArgumentsAtAllIsARun) { EXPECT_FALSE(text_asked_for(0, nullptr)); }

TEST(ProgramArgumentsTest, UsageSaysWhatTheProgramReadsAndWhereTheManualIs) {
  const char* words[] = {"teldup", "--help"};
  const std::string usage = text_asked_for(2, words).value();
  EXPECT_NE(std::string::npos, usage.find("PCBoard"));
  EXPECT_NE(std::string::npos, usage.find("TELDUP.CFG"));
  EXPECT_NE(std::string::npos, usage.find("man teldup"));
}

}  // namespace
}  // namespace teldup
