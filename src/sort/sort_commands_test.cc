#include "sort/sort_commands.h"

#include <gtest/gtest.h>

#include <functional>

#include "testing/run_error_assertions.h"
#include "testing/test_run_context.h"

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

// The output file a sort command names: its third word.
std::string sort_output_of(const std::string& command) {
  const size_t first_blank = command.find(' ');
  const size_t second_blank = command.find(' ', first_blank + 1);
  return command.substr(second_blank + 1, command.find(' ', second_blank + 1) - second_blank - 1);
}

// Records the command texts; a sort leaves an empty output readable by all,
// as a sort program of the operator's own might.
struct SortRecorder {
  explicit SortRecorder(TestRun& run)
      : interpreter([this, &run](const std::string& text) {
          commands.push_back(text);
          if (text.rfind("COPY", 0) != 0) run.files.add_file(sort_output_of(text), "", 0644);
        }),
        context{run.files, run.console, interpreter, run.break_signal} {}

  std::vector<std::string> commands;
  ScriptedInterpreter interpreter;
  RunContext context;
};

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
    SortRecorder recorder(run);
    run_sort_phases(recorder.context, c.config);
    EXPECT_EQ(c.commands, recorder.commands);
    EXPECT_EQ(c.transcript, run.transcript());
  }
}

TEST(SortCommandsTest, SortProgramNameFollowsTheSelector) {
  EXPECT_EQ("QSORT", sort_program_name(config_with("Q", "N")));
  EXPECT_EQ("SORTF", sort_program_name(config_with("S", "N")));
}

// A sort must leave its own output: an earlier run's file under the output
// name, or whatever someone put there, is deleted before it runs, and a sort
// that then ends well without writing anything has failed.
TEST(SortCommandsTest, SortThatLeavesNoOutputFailsEvenOverAnEarlierFile) {
  const struct {
    const char* title;
    std::function<void(RunContext&, const RunConfig&)> sort;
    const char* output;
  } cases[] = {
      {"phone sort", phone_sort, "REPORT.$$1"},
      {"password sort", password_sort, "REPORT.$$$"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.title);
    TestRun run;
    run.files.add_file(row.output, "stale");
    EXPECT_RUN_ERROR(ErrorNumber::kIllegalFunctionCall,
                     row.sort(run.context, config_with("S", "N")));
    EXPECT_FALSE(run.files.exists(row.output));
    EXPECT_EQ(1u, run.commands.commands.size());
  }
}

// Whatever program wrote a sorted work file, and whatever permissions it
// gave it, the file holds passwords and is left readable by its owner only.
// A symbolic link in its place is refused, not followed.
TEST(SortCommandsTest, SortedWorkFilesAreTheOwnersAlone) {
  for (const auto& sort : {phone_sort, password_sort}) {
    TestRun run;
    SortRecorder recorder(run);
    sort(recorder.context, config_with("S", "N"));
    for (const char* work_file : {"REPORT.$$1", "REPORT.$$$"}) {
      if (run.files.exists(work_file)) {
        EXPECT_EQ(0600u, run.files.permissions(work_file)) << work_file;
      }
    }
  }
  TestRun run;
  run.files.add_file("NOTES.TXT", "notes", 0644);
  ScriptedInterpreter linking_sort(
      [&](const std::string&) { run.files.add_symbolic_link("REPORT.$$1", "NOTES.TXT"); });
  RunContext context{run.files, run.console, linking_sort, run.break_signal};
  EXPECT_THROW(phone_sort(context, config_with("S", "N")), RunError);
  EXPECT_EQ(0644u, run.files.permissions("NOTES.TXT"));
}

const std::function<void(RunContext&, const RunConfig&)> kEachCommand[] = {
    append_extra_file, phone_sort, password_sort};

// A sort that is stopped, or that fails, after it wrote its output leaves
// the output to be inspected: readable by its owner only all the same.
TEST(SortCommandsTest, SortedWorkFileIsTheOwnersAloneWhenTheSortIsStoppedOrFails) {
  for (const bool stopped : {true, false}) {
    SCOPED_TRACE(stopped ? "stopped" : "failed");
    TestRun run;
    ScriptedInterpreter sort([&](const std::string& text) {
      run.files.add_file(sort_output_of(text), "lines", 0644);
      if (stopped) run.break_signal.is_requested = true;
      throw RunError(ErrorNumber::kIllegalFunctionCall, "ended with status 130");
    });
    RunContext context{run.files, run.console, sort, run.break_signal};
    EXPECT_ANY_THROW(password_sort(context, config_with("S", "N")));
    EXPECT_EQ(0600u, run.files.permissions("REPORT.$$$"));
  }
}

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
    EXPECT_RUN_ERROR(ErrorNumber::kIllegalFunctionCall, command(context, config_with("Q", "Y")));
  }
}

}  // namespace
}  // namespace teldup
