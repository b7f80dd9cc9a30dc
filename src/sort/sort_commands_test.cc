#include "sort/sort_commands.h"

#include <gtest/gtest.h>

#include <functional>

#include "driver/test_run_context.h"

namespace teldup {
namespace {

RunConfig config_with(const std::string& selector, const std::string& append_flag,
                      const std::string& append_file = "old.lst") {
  RunConfig config;
  config.listing_file = "listing.txt";
  config.sort_selector = selector;
  config.append_flag = append_flag;
  config.append_file = append_file;
  return config;
}

// The three commands in their calling order within a run.
void run_sort_phases(RunContext& context, const RunConfig& config) {
  append_extra_file(context, config);
  phone_sort(context, config);
  password_sort(context, config);
}

TEST(SortCommandsTest, CommandTextsAndConsoleLinesForEachSetting) {
  const struct {
    RunConfig config;
    std::vector<std::string> commands;
    const char* transcript;
  } cases[] = {
      {config_with("S", "Y"),
       {"COPY REPORT.$$$ + old.lst",
        "SORTF REPORT.$$$ REPORT.$$1 /+31,12 /+1,25 /+46,3 /+77,2 /+71,2 /+74,2",
        "SORTF listing.txt REPORT.$$$ /+57,12 /+1,25 /Q"},
       "Shelling to SORTF...\nShelling to SORTF...\n"},
      {config_with("Q", "Y"),
       {"COPY REPORT.$$$ + old.lst",
        "QSORT REPORT.$$$ REPORT.$$1 /+31:12 /+1:25 /+46:3 /+77:2 /+71:2 /+74:2",
        "QSORT listing.txt REPORT.$$$ /+57:12 /+1:25"},
       "Shelling to QSORT...\nShelling to QSORT...\n"},
      {config_with("S", "N"),
       {"SORTF REPORT.$$$ REPORT.$$1 /+31,12 /+1,25 /+46,3 /+77,2 /+71,2 /+74,2",
        "SORTF listing.txt REPORT.$$$ /+57,12 /+1,25 /Q"},
       "Shelling to SORTF...\nShelling to SORTF...\n"},
      // An empty append path is passed on as it is; COPY reports the fault.
      {config_with("Q", "Y", ""),
       {"COPY REPORT.$$$ + ",
        "QSORT REPORT.$$$ REPORT.$$1 /+31:12 /+1:25 /+46:3 /+77:2 /+71:2 /+74:2",
        "QSORT listing.txt REPORT.$$$ /+57:12 /+1:25"},
       "Shelling to QSORT...\nShelling to QSORT...\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config.sort_selector + c.config.append_flag + c.config.append_file);
    TestRun run;
    run_sort_phases(run.context, c.config);
    EXPECT_EQ(c.commands, run.commands.commands);
    EXPECT_EQ(c.transcript, run.transcript());
  }
}

TEST(SortCommandsTest, SortProgramNameFollowsTheSelector) {
  EXPECT_EQ("QSORT", sort_program_name(config_with("Q", "N")));
  EXPECT_EQ("SORTF", sort_program_name(config_with("S", "N")));
}

// A failing sort must not leave an earlier run's output in its place.
TEST(SortCommandsTest, PhoneSortDeletesAnEarlierPhoneSortedFile) {
  TestRun run;
  run.files.add_file("REPORT.$$$", "lines");
  run.files.add_file("REPORT.$$1", "stale");
  phone_sort(run.context, config_with("S", "N"));
  EXPECT_FALSE(run.files.exists("REPORT.$$1"));
  EXPECT_EQ("lines", run.files.contents("REPORT.$$$"));
  EXPECT_EQ(1u, run.commands.commands.size());
}

// Runs each command through `on_command`, for tests that need more than a
// record of the texts.
class ScriptedInterpreter : public CommandInterpreter {
 public:
  explicit ScriptedInterpreter(std::function<void(const std::string&)> on_command)
      : on_command_(std::move(on_command)) {}
  void run_command(const std::string& text) override { on_command_(text); }

 private:
  std::function<void(const std::string&)> on_command_;
};

const std::function<void(RunContext&, const RunConfig&)> kEachCommand[] = {
    append_extra_file, phone_sort, password_sort};

TEST(SortCommandsTest, BreakBeforeACommandStartsNothing) {
  for (const auto& command : kEachCommand) {
    TestRun run;
    run.break_signal.is_requested = true;
    EXPECT_THROW(command(run.context, config_with("S", "Y")), BreakRequested);
    EXPECT_TRUE(run.commands.commands.empty());
    EXPECT_EQ("", run.transcript());
  }
}

TEST(SortCommandsTest, BreakDuringACommandStopsRightAfterIt) {
  for (const auto& command : kEachCommand) {
    TestRun run;
    int commands_run = 0;
    ScriptedInterpreter interpreter([&](const std::string&) {
      ++commands_run;
      run.break_signal.is_requested = true;
    });
    RunContext context{run.files, run.console, interpreter, run.break_signal};
    EXPECT_THROW(command(context, config_with("S", "Y")), BreakRequested);
    EXPECT_EQ(1, commands_run);
  }
}

// A sort program interrupted by Ctrl+Break fails; the run stops as a break.
TEST(SortCommandsTest, CommandFailingAfterABreakStopsAsABreak) {
  for (const auto& command : kEachCommand) {
    TestRun run;
    ScriptedInterpreter interpreter([&](const std::string& text) {
      run.break_signal.is_requested = true;
      throw RunError(ErrorNumber::kIllegalFunctionCall, text);
    });
    RunContext context{run.files, run.console, interpreter, run.break_signal};
    EXPECT_THROW(command(context, config_with("S", "Y")), BreakRequested);
  }
}

TEST(SortCommandsTest, FailingCommandIsNotSwallowed) {
  for (const auto& command : kEachCommand) {
    TestRun run;
    ScriptedInterpreter interpreter(
        [](const std::string& text) { throw RunError(ErrorNumber::kIllegalFunctionCall, text); });
    RunContext context{run.files, run.console, interpreter, run.break_signal};
    try {
      command(context, config_with("Q", "Y"));
      ADD_FAILURE() << "no error raised";
    } catch (const RunError& error) {
      EXPECT_EQ(ErrorNumber::kIllegalFunctionCall, error.number());
    }
  }
}

}  // namespace
}  // namespace teldup
