// Stopping a real run: Ctrl+C (SIGINT), the system ending it (SIGTERM) and
// its terminal going away (SIGHUP), sent while teldup extracts, while a sort
// program runs, while it weeds and while it writes the report. Each time the
// run prints "*Break*" where the cursor stands and ends the line, exits with
// status 128 plus the signal's number, leaves the USERS file as it was and
// the listing and the report of the run before it whole, and the next run in
// the same folder writes exactly the listing and the report of a run that
// was never interrupted.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix_file_system.h"
#include "testing/background_teldup.h"
#include "testing/end_to_end_fixture.h"
#include "tools/board_files.h"

namespace teldup {
namespace {

// Large enough that every phase takes some milliseconds, small enough for a
// few seconds in all; a run too quick for its break is tried again.
constexpr uint64_t kUsers = 60000;
constexpr char kBreakRow[] = "*Break*\n";
constexpr char kCountLabel[] = "Processing user record #";
constexpr char kShelling[] = "Shelling to SORTF...\n";
// Tries at one moment before a run that keeps completing first fails the test.
constexpr int kAttempts = 5;

// The board and the outcome of an uninterrupted run on it, made once.
struct Reference {
  TempDirectory board;
  std::string users;
  ProgramResult run;
  std::string listing;
  std::string report;
};

// TELDUP.CFG for the reference board, named by its absolute path, so that a
// run folder holds only TELDUP.CFG and what the run writes.
void write_config(const TempDirectory& folder, const Reference& reference) {
  BoardSettings settings;
  folder.write("TELDUP.CFG", board_config_text(reference.board.file("USERS"), settings));
}

const Reference& reference() {
  static const std::unique_ptr<Reference> made = [] {
    auto reference = std::make_unique<Reference>();
    PosixFileSystem files;
    BoardSettings settings;
    settings.users = kUsers;
    settings.seed = 130;
    write_users_file(files, reference->board.file("USERS"), settings);
    reference->users = reference->board.read("USERS");
    TempDirectory folder;
    write_config(folder, *reference);
    reference->run = run_teldup(folder);
    reference->listing = folder.read("LISTING.TXT");
    reference->report = folder.read("REPORT.TXT");
    return reference;
  }();
  return *made;
}

size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// The phases of a run, in order, as the operator sees them.
enum class Phase { kExtraction, kPhoneSort, kWeeding, kPhoneSection, kPasswordSort, kPasswords };

const char* phase_name(Phase phase) {
  static const char* const names[] = {"extraction",    "phone sort",    "weeding",
                                      "phone section", "password sort", "password section"};
  return names[static_cast<int>(phase)];
}

// The phase in which a run printed `transcript` and stopped.
Phase phase_shown(const std::string& transcript) {
  if (transcript.find("Comparing passwords") != std::string::npos) return Phase::kPasswords;
  if (occurrences(transcript, kShelling) == 2) return Phase::kPasswordSort;
  if (transcript.find("Comparing phone numbers") != std::string::npos) return Phase::kPhoneSection;
  if (transcript.find("Beginning duplicate weeding phase") != std::string::npos) {
    return Phase::kWeeding;
  }
  if (occurrences(transcript, kShelling) == 1) return Phase::kPhoneSort;
  return Phase::kExtraction;
}

// What the run before left in the folder.
constexpr char kEarlierListing[] = "the listing of the run before";
constexpr char kEarlierReport[] = "the report of the run before";
constexpr char kNewListing[] = "LISTING.TXT.writing1";
constexpr char kNewReport[] = "REPORT.TXT.writing1";

// Watches a run for the sign that it has come to `phase`: a file it has
// made, a line it has printed, or for the password section the new report
// growing again after the password sort, when its lines gathered so far are
// written out.
class PhaseWatch {
 public:
  PhaseWatch(Phase phase, BackgroundTeldup& run, const TempDirectory& folder)
      : phase_(phase), run_(run), folder_(folder) {}

  bool has_reached() {
    const size_t sorts = occurrences(run_.output_so_far(), kShelling);
    switch (phase_) {
      case Phase::kExtraction:
        return folder_.exists("REPORT.$$$");
      case Phase::kPhoneSort:
        return sorts >= 1;
      case Phase::kWeeding:
        return folder_.exists(kNewListing);
      case Phase::kPhoneSection:
        return folder_.exists(kNewReport);
      case Phase::kPasswordSort:
        return sorts == 2;
      case Phase::kPasswords:
        if (sorts < 2) return false;
        if (!password_sort_seen_) {
          password_sort_seen_ = true;
          report_size_at_sort_ = folder_.size_or_zero(kNewReport);
        }
        return folder_.size_or_zero(kNewReport) > report_size_at_sort_;
    }
    return false;
  }

 private:
  Phase phase_;
  BackgroundTeldup& run_;
  const TempDirectory& folder_;
  bool password_sort_seen_ = false;
  uint64_t report_size_at_sort_ = 0;
};

// The transcript of an interrupted run is the uninterrupted run's up to the
// moment of the break, then "*Break*" at the cursor position and the end of
// the line. The record count shows how far the extraction came; "*Break*"
// starts a new row when it does not fit on the current one.
void expect_break_where_the_cursor_stood(const std::string& transcript,
                                         const std::string& uninterrupted) {
  ASSERT_GE(transcript.size(), sizeof kBreakRow - 1) << transcript;
  const size_t break_at = transcript.size() - (sizeof kBreakRow - 1);
  ASSERT_EQ(kBreakRow, transcript.substr(break_at)) << transcript;
  std::string before = transcript.substr(0, break_at);
  ASSERT_FALSE(before.empty());
  const size_t row_start = before.size() < 2 ? 0 : before.rfind('\n', before.size() - 2) + 1;
  if (before.compare(row_start, sizeof kCountLabel - 1, kCountLabel) == 0) {
    // No count yet, or one in console form.
    const std::string count = before.substr(row_start + sizeof kCountLabel - 1);
    if (!count.empty()) {
      ASSERT_EQ(std::string::npos, count.find_first_not_of(" 0123456789")) << count;
      EXPECT_LE(std::stoull(count), kUsers);
      EXPECT_EQ(" " + std::to_string(std::stoull(count)) + " ", count);
    }
    before.resize(row_start);
  } else if (uninterrupted.compare(0, before.size(), before) != 0 && !before.empty() &&
             before.back() == '\n') {
    before.pop_back();  // the row that "*Break*" did not fit on
    EXPECT_GT(before.size() - row_start + 7, 80u)
        << "row ended early: " << before.substr(row_start);
  }
  EXPECT_EQ(0, uninterrupted.compare(0, before.size(), before))
      << "printed before the break: " << before.substr(row_start);
  EXPECT_EQ(std::string::npos, transcript.find("ERR-F")) << transcript;
}

struct Moment {
  Phase phase;
  std::chrono::milliseconds delay;  // after the run shows that phase
  bool whole_group;                 // to teldup and its sort program alike
  int signal_number;
};

std::string describe(const Moment& moment) {
  return std::string(strsignal(moment.signal_number)) + " at " + phase_name(moment.phase) + " + " +
         std::to_string(moment.delay.count()) + " ms, " +
         (moment.whole_group ? "to the process group" : "to teldup alone");
}

// What a stopped run leaves: the listing and the report each either the run
// before's or its own, whole, and nothing of an unfinished one; the work
// files it had at that moment, holding whole lines.
void expect_files_kept(const TempDirectory& folder, Phase landed) {
  const Reference& board = reference();
  const std::string listing = folder.read("LISTING.TXT");
  EXPECT_TRUE(listing == kEarlierListing || listing == board.listing) << listing.substr(0, 160);
  const std::string report = folder.read("REPORT.TXT");
  EXPECT_TRUE(report == kEarlierReport || report == board.report) << report.substr(0, 160);
  EXPECT_FALSE(folder.exists(kNewListing));
  EXPECT_FALSE(folder.exists(kNewReport));
  EXPECT_EQ(0u, folder.size_or_zero("REPORT.$$$") % 80);
  if (landed <= Phase::kWeeding || landed == Phase::kPasswords) {
    EXPECT_TRUE(folder.exists("REPORT.$$$"));
  }
  if (landed == Phase::kWeeding) {
    EXPECT_TRUE(folder.exists("REPORT.$$1"));
  }
}

// Interrupts a run at `moment`, checks how it stopped, then runs again in the
// same folder. Returns the phase the break landed in, or nothing when the
// run was too quick for it: when it had passed its last step boundary, or
// ended, before the break came. It then completed like the uninterrupted
// run.
std::optional<Phase> interrupt_and_rerun(const Moment& moment) {
  const Reference& board = reference();
  TempDirectory folder;
  write_config(folder, board);
  folder.write("LISTING.TXT", kEarlierListing);
  folder.write("REPORT.TXT", kEarlierReport);
  BackgroundTeldup run(built_program("teldup"), folder.path());
  PhaseWatch watch(moment.phase, run, folder);
  while (!watch.has_reached() && !run.has_ended()) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  std::this_thread::sleep_for(moment.delay);
  if (moment.whole_group) {
    run.signal_group(moment.signal_number);
  } else {
    run.signal_teldup(moment.signal_number);
  }
  const ProgramResult interrupted = run.wait();
  EXPECT_EQ(board.users, board.board.read("USERS"));
  if (interrupted.status == 0) {
    EXPECT_EQ(board.run.output, interrupted.output);
  } else {
    EXPECT_EQ(128 + moment.signal_number, interrupted.status) << interrupted.output;
    expect_break_where_the_cursor_stood(interrupted.output, board.run.output);
    expect_files_kept(folder, phase_shown(interrupted.output));
    const ProgramResult next = run_teldup(folder);
    EXPECT_EQ(0, next.status);
    EXPECT_EQ(board.run.output, next.output);
  }
  EXPECT_EQ(board.listing, folder.read("LISTING.TXT"));
  EXPECT_EQ(board.report, folder.read("REPORT.TXT"));
  EXPECT_EQ((std::vector<std::string>{"LISTING.TXT", "REPORT.TXT", "TELDUP.CFG"}),
            file_names_in(folder));
  if (interrupted.status == 0) return std::nullopt;
  return phase_shown(interrupted.output);
}

TEST(InterruptTest, UninterruptedReferenceRunCompletes) {
  ASSERT_EQ(0, reference().run.status);
  EXPECT_NE(std::string::npos,
            reference().run.output.find("Processing user record # " + std::to_string(kUsers)));
}

// The moments at which a run is stopped: every phase as soon as the run shows
// it and a little later. Ctrl+C comes to the whole process group, as on a
// terminal, and to teldup alone, which passes it on to a running sort
// program; SIGTERM comes to teldup alone, as from kill, and SIGHUP to the
// group, as when the terminal goes away.
std::vector<Moment> stopping_moments() {
  std::vector<Moment> moments;
  for (const Phase phase : {Phase::kExtraction, Phase::kPhoneSort, Phase::kWeeding,
                            Phase::kPhoneSection, Phase::kPasswordSort, Phase::kPasswords}) {
    moments.push_back({phase, std::chrono::milliseconds(0), true, SIGINT});
    moments.push_back({phase, std::chrono::milliseconds(1), false, SIGINT});
    moments.push_back({phase, std::chrono::milliseconds(1), false, SIGTERM});
    moments.push_back({phase, std::chrono::milliseconds(0), true, SIGHUP});
  }
  return moments;
}

TEST(InterruptTest, StopAtManyMomentsStopsTheRunAndTheNextRunRedoesIt) {
  ASSERT_EQ(0, reference().run.status);
  std::string landings;
  for (const Moment& moment : stopping_moments()) {
    SCOPED_TRACE(describe(moment));
    // A run too quick for its stop is tried again.
    std::optional<Phase> landed;
    for (int attempt = 1; attempt <= kAttempts && !landed; ++attempt) {
      landed = interrupt_and_rerun(moment);
    }
    ASSERT_TRUE(landed) << "every run was too quick for its stop";
    // A stop is never taken before the moment it was sent, except that one
    // sent as a sort program finishes is taken at the step right after it,
    // which shows as the sort.
    EXPECT_TRUE(*landed >= moment.phase ||
                (*landed == Phase::kPasswordSort && moment.phase == Phase::kPasswords))
        << "landed in " << phase_name(*landed);
    landings += describe(moment) + ": " + phase_name(*landed) + "; ";
  }
  RecordProperty("landings", landings);
}

}  // namespace
}  // namespace teldup
