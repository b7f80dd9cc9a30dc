// Runs of the real programs in board folders set up as another local user,
// or an unlucky day, would leave them: links and files planted under the
// names the run writes, pipes and devices where files belong, a sort that
// writes nothing, a console that goes away, a USERS file that shrinks while
// it is read. Nothing outside the configured names is ever written, no file
// holding passwords is left readable by others, and every failure ends the
// run through the fatal-error handler with status 1.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix_file_system.h"
#include "testing/background_teldup.h"
#include "testing/end_to_end_fixture.h"
#include "testing/test_platform.h"
#include "testing/two_user_board.h"
#include "tools/board_files.h"

namespace teldup {
namespace {

// Long enough for any run here on a loaded machine; a run that takes longer
// is taken to be waiting for something that will never come.
constexpr std::chrono::seconds kRunLimit(20);
constexpr char kVictimNotes[] = "the victim's own notes";

const Rows kOpening = opening_rows("USERS", "REPORT.TXT", "LISTING.TXT", "SORTF");
const Rows kCompletedRows = {
    "Processing user record # 2 ", "Shelling to SORTF...", "Beginning duplicate weeding phase",
    "Comparing phone numbers",     "Shelling to SORTF...", "Comparing passwords...."};

bool is_symbolic_link(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

void make_link(const std::string& target, const std::string& link) {
  ASSERT_EQ(0, ::symlink(target.c_str(), link.c_str())) << link;
}

void make_pipe(const std::string& path) { ASSERT_EQ(0, ::mkfifo(path.c_str(), 0600)) << path; }

// Runs teldup in `folder` and gives it kRunLimit to end: a run that waits
// for ever is killed and fails the test.
ProgramResult run_within_limit(const TempDirectory& folder) {
  BackgroundTeldup run(built_program("teldup"), folder.path());
  EXPECT_TRUE(run.ends_within(kRunLimit)) << "the run did not end: " << run.output_so_far();
  return run.wait();
}

// Another user's file, outside the board folder, that a planted link leads
// to.
struct Victim {
  Victim() {
    folder.write("notes.txt", kVictimNotes);
    ::chmod(folder.file("notes.txt").c_str(), 0644);
  }
  void expect_untouched() const {
    EXPECT_EQ(kVictimNotes, folder.read("notes.txt"));
    EXPECT_EQ(0644u, permission_bits(folder.file("notes.txt")));
    EXPECT_EQ((std::vector<std::string>{"notes.txt"}), file_names_in(folder));
  }
  TempDirectory folder;
};

void expect_completed(const TempDirectory& folder, const ProgramResult& result) {
  EXPECT_EQ(0, result.status) << result.errors;
  EXPECT_EQ(transcript({kOpening, kCompletedRows, closing_rows()}), result.output);
  EXPECT_EQ("", result.errors);
  EXPECT_EQ(kTwoUsersListing, folder.read("LISTING.TXT"));
  EXPECT_EQ(kTwoUsersReport, folder.read("REPORT.TXT"));
}

// A link planted under a work file's name is removed, not written through,
// and a file planted there is removed too: whoever holds it open sees
// nothing of what the run writes.
TEST(HostileFolderTest, PlantedWorkFilesAreNeverWrittenThrough) {
  for (const char* work_file : {"REPORT.$$$", "REPORT.$$1"}) {
    SCOPED_TRACE(work_file);
    const Victim victim;
    TempDirectory folder;
    write_two_user_run(folder, "USERS", "LISTING.TXT", "REPORT.TXT");
    make_link(victim.folder.file("notes.txt"), folder.file(work_file));
    const ProgramResult linked = run_within_limit(folder);
    expect_completed(folder, linked);
    victim.expect_untouched();
    EXPECT_EQ(std::vector<std::string>{}, work_files_left(folder));

    const int held = ::open(folder.file(work_file).c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
    ASSERT_LE(0, held);
    ::fchmod(held, 0666);
    const ProgramResult planted = run_within_limit(folder);
    expect_completed(folder, planted);
    struct stat info;
    ASSERT_EQ(0, ::fstat(held, &info));
    EXPECT_EQ(0, info.st_size) << "the run wrote into a file another user holds";
    ::close(held);
  }
}

// A link under the listing or report name is replaced by the new file, which
// is the owner's alone; the file it led to, or would have made, is left
// alone.
TEST(HostileFolderTest, LinksUnderTheOutputNamesAreReplacedNotFollowed) {
  const Victim victim;
  TempDirectory folder;
  write_two_user_run(folder, "USERS", "LISTING.TXT", "REPORT.TXT");
  make_link(victim.folder.file("notes.txt"), folder.file("LISTING.TXT"));
  make_link(victim.folder.file("planted.txt"), folder.file("REPORT.TXT"));
  const ProgramResult result = run_within_limit(folder);
  expect_completed(folder, result);
  victim.expect_untouched();
  for (const char* output : {"LISTING.TXT", "REPORT.TXT"}) {
    EXPECT_FALSE(is_symbolic_link(folder.file(output))) << output;
    EXPECT_EQ(0600u, permission_bits(folder.file(output))) << output;
  }
}

// Where a name leads decides whether it is the USERS file, a work file or
// the other output: through a linked folder, or through a link to a name
// that does not exist yet.
TEST(HostileFolderTest, OutputThatLeadsToAnotherFileOfTheRunIsABadFileName) {
  const struct {
    const char* title;
    const char* link;
    const char* target;
    const char* listing_file;
    const char* report_file;
  } cases[] = {
      {"report through a link to the current folder is a work file", "dl", ".", "LISTING.TXT",
       "dl/REPORT.$$$"},
      {"listing is a link to the report's name", "LST", "REPORT.TXT", "LST", "REPORT.TXT"},
      {"report is a link to the USERS file", "RPT", "USERS", "LISTING.TXT", "RPT"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.title);
    TempDirectory folder;
    write_two_user_run(folder, "USERS", row.listing_file, row.report_file);
    make_link(row.target, folder.file(row.link));
    const std::vector<std::string> files_before = file_names_in(folder);
    const ProgramResult result = run_within_limit(folder);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(transcript({opening_rows("USERS", row.report_file, row.listing_file, "SORTF"),
                          bad_file_name_block(), closing_rows()}),
              result.output);
    EXPECT_EQ(0u, result.errors.rfind("teldup: error 64: ", 0)) << result.errors;
    EXPECT_EQ(files_before, file_names_in(folder));
    EXPECT_EQ(users_file(kTwoUsers), folder.read("USERS"));
  }
}

// What is not a regular file is refused at once, where a run would
// otherwise wait for ever on a pipe, read nothing from a device and call it
// a board, or write a listing into a device.
TEST(HostileFolderTest, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
  const Rows count = {"Processing user record # 2 "};
  const Rows sort = {"Shelling to SORTF..."};
  const struct {
    const char* title;
    std::function<void(const TempDirectory&)> set_up;
    std::string transcript;
  } cases[] = {
      {"TELDUP.CFG is a pipe",
       [](const TempDirectory& folder) { make_pipe(folder.file("TELDUP.CFG")); },
       transcript({banner_rows(), unspecified_error_block(" 75 "), closing_rows()})},
      {"USERS file is a pipe",
       [](const TempDirectory& folder) {
         write_two_user_run(folder, "BOARD", "LISTING.TXT", "REPORT.TXT");
         make_pipe(folder.file("BOARD"));
       },
       transcript({opening_rows("BOARD", "REPORT.TXT", "LISTING.TXT", "SORTF"),
                   unspecified_error_block(" 75 "), closing_rows()})},
      {"USERS file is a device that never ends",
       [](const TempDirectory& folder) {
         write_two_user_run(folder, "/dev/zero", "LISTING.TXT", "REPORT.TXT");
       },
       transcript({opening_rows("/dev/zero", "REPORT.TXT", "LISTING.TXT", "SORTF"),
                   unspecified_error_block(" 75 "), closing_rows()})},
      {"USERS file is an empty device",
       [](const TempDirectory& folder) {
         write_two_user_run(folder, "/dev/null", "LISTING.TXT", "REPORT.TXT");
       },
       transcript({opening_rows("/dev/null", "REPORT.TXT", "LISTING.TXT", "SORTF"),
                   unspecified_error_block(" 75 "), closing_rows()})},
      {"listing is a device",
       [](const TempDirectory& folder) {
         write_two_user_run(folder, "USERS", "/dev/null", "REPORT.TXT");
       },
       transcript(
           {opening_rows("USERS", "REPORT.TXT", "/dev/null", "SORTF"), count, sort,
            after_on_next_row("Beginning duplicate weeding phase", unspecified_error_block(" 75 ")),
            closing_rows()})},
      {"append file is a pipe",
       [](const TempDirectory& folder) {
         write_two_user_run(folder, "USERS", "LISTING.TXT", "REPORT.TXT", {"Y", "OLD.LST"});
         make_pipe(folder.file("OLD.LST"));
       },
       transcript({kOpening,
                   count,
                   {"Cannot read file - OLD.LST: not a regular file"},
                   unspecified_error_block(" 5 "),
                   closing_rows()})},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.title);
    TempDirectory folder;
    row.set_up(folder);
    const ProgramResult result = run_within_limit(folder);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(row.transcript, result.output);
    EXPECT_FALSE(folder.exists("LISTING.TXT"));
  }
}

// A LF byte in any field of a record would end a listing line early for the
// sort programs and misframe every line after it: it is written as "?".
TEST(HostileFolderTest, LineFeedInARecordStaysInsideItsLine) {
  const std::vector<BoardUser> board = {
      {"AL\nICE", "RO\nSE", "555-0142", "", "9\n0101", 10, ""},
      {"PAULA PIKE", "ROSE", "555-0142", "", "950202", 20, ""},
  };
  const std::string alice_0142 =
      listing_line("AL?ICE", "10", "    555 0142 - BUS", "RO?SE", "01-01-9?");
  const std::string alice_blank =
      listing_line("AL?ICE", "10", "BLANK NUMB   - HOM", "RO?SE", "01-01-9?");
  const std::string paula_0142 =
      listing_line("PAULA PIKE", "20", "    555 0142 - BUS", "ROSE", "02-02-95");
  const std::string paula_blank =
      listing_line("PAULA PIKE", "20", "BLANK NUMB   - HOM", "ROSE", "02-02-95");
  TempDirectory folder;
  write_two_user_run(folder, "USERS", "LISTING.TXT", "REPORT.TXT");
  folder.write("USERS", users_file(board));
  const ProgramResult result = run_within_limit(folder);
  EXPECT_EQ(0, result.status) << result.errors;
  EXPECT_EQ(file_of({alice_0142, paula_0142, alice_blank, paula_blank}),
            folder.read("LISTING.TXT"));
  // "RO?SE" and "ROSE" differ, and each user's lines share one name.
  EXPECT_EQ(report_of({{alice_0142, paula_0142}, {alice_blank, paula_blank}}, {}),
            folder.read("REPORT.TXT"));
}

// A sort that ends well but writes nothing is a failed command, not an empty
// result: the command interpreter that is no interpreter, and a sort program
// found first that does nothing.
TEST(HostileFolderTest, SortThatWritesNothingIsAFailedCommand) {
  const std::string expected = transcript({kOpening,
                                           {"Processing user record # 2 ", "Shelling to SORTF..."},
                                           unspecified_error_block(" 5 "),
                                           closing_rows()});
  const std::string line = "teldup: error 5: the sort program left no REPORT.$$1\n";
  {
    SCOPED_TRACE("COMSPEC=/bin/true");
    TempDirectory folder;
    write_two_user_run(folder, "USERS", "LISTING.TXT", "REPORT.TXT");
    const ProgramResult result =
        run_program(built_program("teldup"), {}, folder.path(), {"COMSPEC=/bin/true"});
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(expected, result.output);
    EXPECT_EQ(line, result.errors);
    EXPECT_EQ((std::vector<std::string>{"REPORT.$$$"}), work_files_left(folder));
  }
  SCOPED_TRACE("a sortf that does nothing");
  const TeldupCopy teldup({SortScript{"sortf", "#!/bin/sh\nexit 0\n"}});
  TempDirectory folder;
  write_two_user_run(folder, "USERS", "LISTING.TXT", "REPORT.TXT");
  const ProgramResult result = teldup.run_in(folder);
  EXPECT_EQ(1, result.status);
  EXPECT_EQ(expected, result.output);
  EXPECT_EQ(line, result.errors);
}

// Ctrl+C stops the built-in COPY of a large append file between two of its
// blocks, long before it could have copied everything.
TEST(HostileFolderTest, CtrlCStopsALongCopy) {
  constexpr off_t kAppendSize = off_t{8} << 30;
  TempDirectory folder;
  write_two_user_run(folder, "USERS", "LISTING.TXT", "REPORT.TXT", {"Y", "HUGE.LST"});
  // Sparse: it takes no room until COPY writes the bytes it reads.
  const int append = ::open(folder.file("HUGE.LST").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_EQ(0, ::ftruncate(append, kAppendSize));
  ::close(append);
  BackgroundTeldup run(built_program("teldup"), folder.path());
  const uint64_t extracted = kTwoUsersExtracted.size();
  while (folder.size_or_zero("REPORT.$$$") <= extracted && !run.has_ended()) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  run.signal_teldup(SIGINT);
  ASSERT_TRUE(run.ends_within(kRunLimit));
  const ProgramResult result = run.wait();
  EXPECT_EQ(130, result.status);
  EXPECT_EQ(transcript({kOpening, {"Processing user record # 2 ", "*Break*"}}), result.output);
  EXPECT_LT(folder.size_or_zero("REPORT.$$$"), extracted + kAppendSize);
}

// A console that nobody reads any more (`teldup | head -1` after head has
// ended) neither kills the run nor lets it carry on unseen: the run stops at
// its next step, as a break stops it, and says why on standard error. The
// outputs of the run before are left whole.
TEST(HostileFolderTest, ConsoleThatGoesAwayStopsTheRun) {
  TempDirectory folder;
  write_two_user_run(folder, "USERS", "LISTING.TXT", "REPORT.TXT");
  folder.write("LISTING.TXT", "the listing of the run before");
  folder.write("REPORT.TXT", "the report of the run before");
  const ProgramResult result =
      run_program(built_program("teldup"), {}, folder.path(), {"COMSPEC"}, OutputReader::kGone);
  EXPECT_EQ(1, result.status);
  EXPECT_EQ("teldup: the console can no longer be written: Broken pipe\n", result.errors);
  EXPECT_EQ("the listing of the run before", folder.read("LISTING.TXT"));
  EXPECT_EQ("the report of the run before", folder.read("REPORT.TXT"));
  // The console is first written when the phone sort is started, and the
  // run stops right after it.
  EXPECT_EQ((std::vector<std::string>{"REPORT.$$$", "REPORT.$$1"}), work_files_left(folder));
}

// A USERS file that the board's own software shortens while the run reads
// it: the records that are gone are not read as zeros, the run ends with
// error 62.
TEST(HostileFolderTest, UsersFileThatShrinksDuringTheRunIsInputPastTheEnd) {
  constexpr uint64_t kUsers = 60000;
  TempDirectory board;
  PosixFileSystem files;
  BoardSettings settings;
  settings.users = kUsers;
  write_users_file(files, board.file("USERS"), settings);
  for (int attempt = 1; attempt <= 5; ++attempt) {
    SCOPED_TRACE(attempt);
    TempDirectory folder;
    folder.write("LISTING.TXT", "the listing of the run before");
    std::filesystem::copy_file(board.file("USERS"), folder.file("USERS"));
    folder.write("TELDUP.CFG", board_config_text(folder.file("USERS"), settings));
    BackgroundTeldup run(built_program("teldup"), folder.path());
    // Held still once it has begun to extract, while the file is cut short.
    while (!folder.exists("REPORT.$$$") && !run.has_ended()) {
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    run.signal_teldup(SIGSTOP);
    ASSERT_EQ(0, ::truncate(folder.file("USERS").c_str(), 400 * 100));
    run.signal_teldup(SIGCONT);
    ASSERT_TRUE(run.ends_within(kRunLimit));
    const ProgramResult result = run.wait();
    if (result.status == 0) continue;  // it had read every record already
    EXPECT_EQ(1, result.status);
    const std::string ending = transcript({incomplete_configuration_block(), closing_rows()});
    ASSERT_GE(result.output.size(), ending.size());
    EXPECT_EQ(ending, result.output.substr(result.output.size() - ending.size()));
    EXPECT_EQ("teldup: error 62: cannot read the USERS file " + folder.file("USERS") +
                  ": the file became shorter during the run\n",
              result.errors);
    EXPECT_EQ("the listing of the run before", folder.read("LISTING.TXT"));
    return;
  }
  ADD_FAILURE() << "every run read the whole file before it was cut short";
}

// The password-sorted copy of the listing holds every password. The
// operator may keep the listing readable by others; the copy stays the
// owner's alone, also when the run is stopped right after the sort, which
// keeps the copy for inspection.
TEST(HostileFolderTest, PasswordSortedCopyIsTheOwnersAloneAfterABreak) {
  // The real sortf; after the password sort, whose input is the listing,
  // Ctrl+C reaches teldup.
  const TeldupCopy teldup(
      {{"sortf", "#!/bin/sh\n'" + built_program("sortf") +
                     "' \"$@\" || exit\n"
                     "if [ \"$1\" = LISTING.TXT ]; then kill -INT $PPID; fi\n"}});
  TempDirectory folder;
  write_two_user_run(folder, "USERS", "LISTING.TXT", "REPORT.TXT");
  folder.write("LISTING.TXT", "the operator's earlier listing");
  ::chmod(folder.file("LISTING.TXT").c_str(), 0644);
  const ProgramResult result = teldup.run_in(folder);
  EXPECT_EQ(130, result.status) << result.output;
  EXPECT_EQ(kTwoUsersListing, folder.read("LISTING.TXT"));
  EXPECT_EQ(0644u, permission_bits(folder.file("LISTING.TXT")));
  ASSERT_TRUE(folder.exists("REPORT.$$$"));
  EXPECT_EQ(0600u, permission_bits(folder.file("REPORT.$$$")));
  EXPECT_FALSE(folder.exists("REPORT.TXT"));
}

}  // namespace
}  // namespace teldup
