// Fault injection: a complete run on a small board is repeated once for every
// file operation it performs (open, read, write, close, delete, rename), that
// one operation failing with a platform error. teldup, the built-in COPY and
// the sort programs all work on one in-memory file system here, so the sweep
// reaches every operation of the whole run. Every such run must end through
// the fatal-error handler with the block and error number that the failure
// calls for, exit status 1, the USERS file as it was, and the closing lines;
// the listing and the report an earlier run left must each be either that
// earlier file or this run's, whole, and the work files readable by their
// owner only.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "driver/run.h"
#include "sort/system_command_interpreter.h"
#include "testing/end_to_end_fixture.h"
#include "testing/fake_process_launcher.h"
#include "testing/fault_injection_log.h"
#include "testing/in_memory_sort_programs.h"
#include "testing/test_run_context.h"
#include "tools/board_files.h"

namespace teldup {
namespace {

// Five users who share numbers and passwords, with caller-ID numbers, blank
// and unusable numbers among them.
std::string small_board() {
  return users_file({
      {"ALICE ANDERSON", "SWORDFISH", "(303)555-0123", "555-0188", "930215", 10, "NEW USER"},
      {"BOB BAKER", "SWORDFISH", "555-0123", "", "930215", 10, "CI:212-555-0199;303/555-0188"},
      {"CAROL CLARK", "ROSEBUD", "212 555 0199", "(212)555-0199", "930215", 10, ""},
      {"DAVE DAVIS", "ROSEBUD", "", "", "930215", 10, "CI:"},
      {"ERIN EVANS", "TULIP", "800-555-0100", "555-01", "930215", 10, ""},
  });
}

// Two listing lines of an earlier run, for the append file.
std::string earlier_listing() {
  return listing_line("FRANK FOSTER", "10", "    555 0123 - BUS", "TULIP", "01-02-93") +
         listing_line("GRACE GREEN", "20", "212 555 0199 - HOM", "SWORDFISH", "11-30-94");
}

// What an earlier run left under the output names, readable by all as the
// operator chose.
constexpr char kEarlierListing[] = "an earlier run's listing";
constexpr char kEarlierReport[] = "an earlier run's report";
constexpr uint32_t kEarlierOutputPermissions = 0644;

std::string board_config(const std::string& selector) {
  return "USERS\r\nLISTING.TXT\r\nREPORT.TXT\r\n303\r\n" + selector + "\r\nY\r\nOLD.LST\r\n";
}

// 700 made-up users: every file of the run then takes more than one block of
// reads or writes, and the passes print dots.
std::string generated_board() {
  FakeFileSystem scratch;
  BoardSettings settings;
  settings.users = 700;
  settings.seed = 7;
  write_users_file(scratch, "USERS", settings);
  return scratch.contents("USERS");
}

// What a sweep runs on: a USERS file, an append file and the sort selector.
struct Board {
  std::string name;
  std::string users;
  std::string selector;
};

// A complete run in memory. teldup, the command interpreter's built-in COPY
// and the sort programs each see the one fake file system through their own
// logging view.
struct InMemoryRun {
  explicit InMemoryRun(const Board& board) {
    files.add_file("TELDUP.CFG", board_config(board.selector));
    files.add_file("USERS", board.users);
    files.add_file("OLD.LST", earlier_listing());
    files.add_file("LISTING.TXT", kEarlierListing, kEarlierOutputPermissions);
    files.add_file("REPORT.TXT", kEarlierReport, kEarlierOutputPermissions);
    add_sort_programs(launcher, launcher.teldup_folder, sort_program_files, sort_errors);
  }

  // The exit status; -1 when an exception escaped the run.
  int run() {
    try {
      return run_teldup(context, standard_error);
    } catch (const std::exception& escaped) {
      ADD_FAILURE() << "exception escaped the run: " << escaped.what();
    } catch (...) {
      ADD_FAILURE() << "unknown exception escaped the run";
    }
    return -1;
  }

  std::string transcript() { return recorded.transcript(); }

  FakeFileSystem files;
  OperationLog log{files};
  LoggingFileSystem teldup_files{files, log, Actor::kTeldup};
  LoggingFileSystem copy_files{files, log, Actor::kCopy};
  LoggingFileSystem sort_program_files{files, log, Actor::kSortProgram};
  RecordedConsole recorded;
  Console& console = recorded.console;
  FakeProcessLauncher launcher;
  StringSink sort_errors;
  ManualBreakSignal break_signal;
  SystemCommandInterpreter commands{copy_files, console, launcher, break_signal};
  RunContext context{teldup_files, console, commands, break_signal};
  StringSink standard_error;
};

std::string sort_program_name(const std::string& selector) {
  return selector == "Q" ? "QSORT" : "SORTF";
}

// The five records give 13 lines and the append file 2, so no pass reaches
// its first dot.
std::string completed_transcript(const std::string& selector) {
  const std::string shelling = "Shelling to " + sort_program_name(selector) + "...";
  return transcript(
      {opening_rows("USERS", "REPORT.TXT", "LISTING.TXT", sort_program_name(selector)),
       {"Processing user record # 5 ", shelling, "Beginning duplicate weeding phase",
        "Comparing phone numbers", shelling, "Comparing passwords...."},
       closing_rows()});
}

// The failures that an operation of each kind is made to fail with. Every
// file of the board lies in the current directory, so a missing file is
// "File not found".
const std::map<FileOperation, std::vector<ErrorNumber>> kInjectedErrors = {
    {FileOperation::kOpen,
     {ErrorNumber::kPathFileAccessError, ErrorNumber::kTooManyFiles, ErrorNumber::kFileNotFound}},
    {FileOperation::kRead, {ErrorNumber::kDeviceIoError}},
    {FileOperation::kWrite, {ErrorNumber::kDiskFull, ErrorNumber::kDeviceIoError}},
    {FileOperation::kClose, {ErrorNumber::kDiskFull, ErrorNumber::kDeviceIoError}},
    {FileOperation::kRemove, {ErrorNumber::kFileNotFound, ErrorNumber::kPathFileAccessError}},
    {FileOperation::kRename, {ErrorNumber::kFileNotFound, ErrorNumber::kPathFileAccessError}},
};

struct ExpectedFailure {
  int error_number;
  bool configuration_stage;  // the configuration file is the only file read in stage "1"
};

ExpectedFailure expected_failure(const LoggedOperation& failed, ErrorNumber injected) {
  // A failure inside COPY or a sort program fails the command: error 5.
  const int number = failed.actor == Actor::kTeldup ? static_cast<int>(injected) : 5;
  return {number, failed.path == "TELDUP.CFG"};
}

constexpr char kHeadline[] = "ERR-F, Fatal Error";

// A failed run says on standard error, in one line, which error ended it.
void expect_one_line_naming(int error_number, const std::string& standard_error) {
  const std::string start = "teldup: error " + std::to_string(error_number) + ": ";
  EXPECT_EQ(0u, standard_error.rfind(start, 0)) << standard_error;
  EXPECT_EQ(standard_error.size() - 1, standard_error.find('\n')) << standard_error;
}

std::string expected_block(const ExpectedFailure& failure) {
  if (failure.error_number == 53 && failure.configuration_stage) {
    return transcript({configuration_not_found_block()});
  }
  if (failure.error_number == 53) return transcript({users_file_not_found_block()});
  return transcript({unspecified_error_block(" " + std::to_string(failure.error_number) + " ")});
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));  // the row in progress, maybe empty
  return lines;
}

constexpr char kCountLabel[] = "Processing user record #";

// The row in progress when a run failed must be the start of what the
// completed run printed on that row; the record count shows how far the
// extraction came.
void expect_row_begins(const std::string& completed_row, const std::string& row) {
  if (completed_row.rfind(kCountLabel, 0) == 0 && row.rfind(kCountLabel, 0) == 0) {
    const std::string count = row.substr(sizeof kCountLabel - 1);
    EXPECT_TRUE(count.empty() ||
                (count.size() >= 3 && count.front() == ' ' && count.back() == ' ' &&
                 count.find_first_not_of("0123456789", 1) == count.size() - 1))
        << "record count: \"" << count << "\"";
    return;
  }
  EXPECT_EQ(0u, completed_row.rfind(row, 0)) << "row in progress: \"" << row << "\"";
}

// What a failed run printed before the fatal-error headline must be what the
// completed run printed up to that moment: the same whole lines, then the
// start of the row in progress, on which the headline follows when it fits.
// A failed COPY adds its one line of reason.
void expect_transcript_up_to_failure(const std::string& before_headline, size_t headline_length,
                                     Actor actor, const std::string& completed) {
  std::vector<std::string> lines = split_lines(before_headline);
  std::string row = lines.back();
  lines.pop_back();
  if (actor == Actor::kCopy) {
    ASSERT_FALSE(lines.empty()) << "no reason printed by COPY";
    lines.pop_back();
  }
  const std::vector<std::string> completed_lines = split_lines(completed);
  ASSERT_LT(lines.size(), completed_lines.size());
  if (row.empty() && !lines.empty() && lines.back() != completed_lines[lines.size() - 1]) {
    // The headline did not fit after the row's text and started a new row.
    row = lines.back();
    lines.pop_back();
    EXPECT_GT(row.size() + headline_length, 80u) << "row \"" << row << "\" was ended early";
  }
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(completed_lines[i], lines[i]);
  expect_row_begins(completed_lines[lines.size()], row);
}

// The files a run may leave: the board's own, the work files kept for
// inspection, the listing and the report. A sort program's temporary file is
// never among them.
void expect_only_run_files(const FakeFileSystem& files) {
  const std::set<std::string> allowed = {"TELDUP.CFG", "USERS",       "OLD.LST",   "REPORT.$$$",
                                         "REPORT.$$1", "LISTING.TXT", "REPORT.TXT"};
  for (const std::string& name : files.file_names()) {
    EXPECT_TRUE(allowed.count(name) != 0) << "left behind: " << name;
  }
}

// Runs a board once without faults, then once for every operation of that
// run and every error injected there, and checks how each run ended.
class FaultSweep {
 public:
  explicit FaultSweep(Board board) : board_(std::move(board)) {}

  // Runs the board without faults and returns its transcript.
  std::string run_completed() {
    InMemoryRun run(board_);
    EXPECT_EQ(kExitCompleted, run.run());
    completed_transcript_ = run.transcript();
    completed_operations_ = run.log.operations();
    EXPECT_EQ("", run.standard_error.text);
    completed_listing_ = run.files.contents("LISTING.TXT");
    completed_report_ = run.files.contents("REPORT.TXT");
    EXPECT_EQ(kEarlierOutputPermissions, run.files.permissions("LISTING.TXT"));
    EXPECT_EQ(kEarlierOutputPermissions, run.files.permissions("REPORT.TXT"));
    // Every operation the fake counted went through a logging view.
    EXPECT_EQ(static_cast<size_t>(run.files.operation_count()), completed_operations_.size());
    return completed_transcript_;
  }

  const std::vector<LoggedOperation>& operations() const { return completed_operations_; }

  // Returns the number of runs with a fault.
  int run_every_fault() const {
    int runs = 0;
    for (size_t number = 1; number <= completed_operations_.size(); ++number) {
      for (ErrorNumber failure : kInjectedErrors.at(completed_operations_[number - 1].operation)) {
        run_with_failing_operation(static_cast<int>(number), failure);
        ++runs;
      }
    }
    return runs;
  }

 private:
  void run_with_failing_operation(int number, ErrorNumber failure) const {
    const LoggedOperation& failing = completed_operations_[number - 1];
    SCOPED_TRACE(board_.name + ": operation " + std::to_string(number) + " (" + describe(failing) +
                 ") fails with error " + std::to_string(static_cast<int>(failure)));
    InMemoryRun run(board_);
    run.files.fail_operation(number, failure);
    const int status = run.run();
    // The failing operation is the one the completed run performed there.
    ASSERT_GE(run.log.operations().size(), static_cast<size_t>(number));
    ASSERT_EQ(failing, run.log.operations()[number - 1]);

    EXPECT_EQ(kExitFailed, status);
    const ExpectedFailure expected = expected_failure(failing, failure);
    expect_one_line_naming(expected.error_number, run.standard_error.text);
    const std::string block = expected_block(expected);
    expect_transcript_ending(run.transcript(), block, failing.actor);
    EXPECT_EQ(board_.users, run.files.contents("USERS"));
    expect_only_run_files(run.files);
    expect_outputs_whole(run.files);
    expect_work_files_private(run.files, failing);
    if (failing.actor == Actor::kSortProgram) {
      const std::string& errors = run.sort_errors.text;
      EXPECT_TRUE(!errors.empty() && errors.find('\n') == errors.size() - 1)
          << "a failing sort program writes one line: " << errors;
    }
  }

  void expect_transcript_ending(const std::string& transcript, const std::string& block,
                                Actor actor) const {
    const std::string ending = block + "\nProgram run terminated.\n";
    ASSERT_GE(transcript.size(), ending.size()) << transcript;
    EXPECT_EQ(ending, transcript.substr(transcript.size() - ending.size())) << transcript;
    const size_t headline = transcript.find(kHeadline);
    ASSERT_EQ(transcript.size() - ending.size(), headline)
        << "one fatal-error block, at the end: " << transcript;
    expect_transcript_up_to_failure(transcript.substr(0, headline), block.find('\n'), actor,
                                    completed_transcript_);
  }

  // Each output is the earlier run's or this run's, never a part of one.
  void expect_outputs_whole(const FakeFileSystem& files) const {
    const std::string listing = files.contents("LISTING.TXT");
    EXPECT_TRUE(listing == kEarlierListing || listing == completed_listing_) << listing;
    const std::string report = files.contents("REPORT.TXT");
    EXPECT_TRUE(report == kEarlierReport || report == completed_report_) << report;
  }

  // The password sort copies the listing's permissions to "REPORT.$$$";
  // teldup takes them back at once, so only a failure of that very step can
  // leave them.
  static void expect_work_files_private(const FakeFileSystem& files,
                                        const LoggedOperation& failing) {
    for (const char* work_file : {"REPORT.$$$", "REPORT.$$1"}) {
      const bool restricting_failed = failing.actor == Actor::kTeldup &&
                                      failing.operation == FileOperation::kOpen &&
                                      failing.path == work_file;
      if (files.exists(work_file) && !restricting_failed) {
        EXPECT_EQ(0600u, files.permissions(work_file)) << work_file;
      }
    }
  }

  Board board_;
  std::string completed_transcript_;
  std::vector<LoggedOperation> completed_operations_;
  std::string completed_listing_;
  std::string completed_report_;
};

class SmallBoardFaultTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SmallBoardFaultTest, EveryFileOperationOfARunFailsInTurn) {
  FaultSweep sweep({"small board", small_board(), GetParam()});
  ASSERT_EQ(completed_transcript(GetParam()), sweep.run_completed());

  // The sweep reaches every kind of operation and every actor.
  std::set<FileOperation> kinds;
  std::set<Actor> actors;
  for (const LoggedOperation& logged : sweep.operations()) {
    kinds.insert(logged.operation);
    actors.insert(logged.actor);
  }
  EXPECT_EQ(kInjectedErrors.size(), kinds.size());
  EXPECT_EQ(3u, actors.size());

  RecordProperty("faulted_runs", sweep.run_every_fault());
  RecordProperty("operations", static_cast<int>(sweep.operations().size()));
}

INSTANTIATE_TEST_SUITE_P(BothSortPrograms, SmallBoardFaultTest, ::testing::Values("S", "Q"),
                         [](const auto& info) { return sort_program_name(info.param); });

size_t count_operations(const std::vector<LoggedOperation>& operations, FileOperation operation,
                        const std::string& path) {
  size_t count = 0;
  for (const LoggedOperation& logged : operations) {
    if (logged.operation == operation && logged.path == path) ++count;
  }
  return count;
}

// Failures between two blocks of a file, and in the middle of the dots and
// of the record count.
TEST(FaultInjectionTest, BoardOfSeveralBlocksPerFileFailsAtEveryOperation) {
  FaultSweep sweep({"generated board", generated_board(), "Q"});
  const std::string transcript = sweep.run_completed();
  EXPECT_NE(std::string::npos, transcript.find("Processing user record # 700 \n"));
  EXPECT_NE(std::string::npos, transcript.find("Beginning duplicate weeding phase..."));
  EXPECT_LT(1u, count_operations(sweep.operations(), FileOperation::kRead, "USERS"));
  EXPECT_LT(1u, count_operations(sweep.operations(), FileOperation::kWrite, "REPORT.$$$"));
  EXPECT_LT(1u,
            count_operations(sweep.operations(), FileOperation::kWrite, "LISTING.TXT.writing1"));

  RecordProperty("faulted_runs", sweep.run_every_fault());
  RecordProperty("operations", static_cast<int>(sweep.operations().size()));
}

}  // namespace
}  // namespace teldup
