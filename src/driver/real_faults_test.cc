// Real faults met by the real programs: a full disk, a read-only output
// folder, a USERS path that names a folder, a sort program that is missing or
// fails. Each run ends through the fatal-error handler with exit status 1 and
// leaves the USERS file as it was. A fault that this machine cannot provide
// makes its test skip itself and say why.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/background_teldup.h"
#include "testing/end_to_end_fixture.h"

namespace teldup {
namespace {

// OTTO types his number with the local area code at work and without it at
// home; PAULA shares both the number and the password ROSE with him. The
// append file adds QUINN's caller-ID line for the same number.
const std::vector<BoardUser> kBoard = {
    {"OTTO OWEN", "ROSE", "(303)555-0142", "555-0142", "950101", 10, ""},
    {"PAULA PIKE", "ROSE", "555-0142", "", "950202", 20, ""},
};
const std::string kQuinn =
    listing_line("QUINN QUAY", "30", "    555 0142 - ID", "IRIS", "03-03-96");
const std::string kOttoHome =
    listing_line("OTTO OWEN", "10", "    555 0142 - HOM", "ROSE", "01-01-95");
const std::string kPaulaBusiness =
    listing_line("PAULA PIKE", "20", "    555 0142 - BUS", "ROSE", "02-02-95");
const std::string kPaulaBlank =
    listing_line("PAULA PIKE", "20", "BLANK NUMB   - HOM", "ROSE", "02-02-95");

// OTTO's business line gives way to his home line with the same key; the
// password group writes PAULA once.
const std::string kListing = file_of({kOttoHome, kPaulaBusiness, kQuinn, kPaulaBlank});
const std::string kReport =
    report_of({{kOttoHome, kPaulaBusiness, kQuinn}}, {{kOttoHome, kPaulaBusiness}});

// Sizes in bytes of what a run writes: the extraction's four lines, one more
// after the append, and the twelve lines of the report. The listing (four
// lines) and both sorted copies are no larger than the appended work file.
constexpr uint64_t kExtractedSize = 4 * 80;
constexpr uint64_t kAppendedSize = 5 * 80;
constexpr uint64_t kReportSize = 12 * 80;

const std::string kCount = "Processing user record # 2 ";
const std::string kWeeding = "Beginning duplicate weeding phase";

// What a run's TELDUP.CFG names besides the board.
struct RunFiles {
  std::string users_file;  // empty: the board's USERS file
  std::string listing_file = "LISTING.TXT";
  std::string report_file = "REPORT.TXT";
  std::string selector = "S";
};

// The board in a folder of its own, named by absolute paths, so that a run
// folder holds only TELDUP.CFG and what the run writes.
class Board {
 public:
  Board() {
    folder_.write("USERS", teldup::users_file(kBoard));
    folder_.write("OLD.LST", kQuinn);
  }

  // TELDUP.CFG in `folder`, for this board and its append file.
  void write_config(const TempDirectory& folder, const RunFiles& files = {}) const {
    folder.write("TELDUP.CFG",
                 config_file({users_file(files), files.listing_file, files.report_file, "303",
                              files.selector, "Y", folder_.file("OLD.LST")}));
  }

  std::string users_file(const RunFiles& files) const {
    return files.users_file.empty() ? folder_.file("USERS") : files.users_file;
  }
  std::string folder() const { return folder_.path(); }

  // The banner and the settings of a run with `files`.
  Rows opening(const RunFiles& files = {}) const {
    return opening_rows(users_file(files), files.report_file, files.listing_file,
                        files.selector == "Q" ? "QSORT" : "SORTF");
  }

  void expect_unchanged() const {
    EXPECT_EQ(teldup::users_file(kBoard), folder_.read("USERS"));
    EXPECT_EQ(kQuinn, folder_.read("OLD.LST"));
  }

 private:
  TempDirectory folder_;
};

// The transcript is `before`, then one row of the program's own wording,
// then `after`.
void expect_transcript_around_one_row(const std::string& before, const std::string& after,
                                      const std::string& output) {
  ASSERT_GT(output.size(), before.size() + after.size()) << output;
  EXPECT_EQ(before, output.substr(0, before.size()));
  EXPECT_EQ(after, output.substr(output.size() - after.size()));
  const std::string row =
      output.substr(before.size(), output.size() - before.size() - after.size());
  EXPECT_EQ(row.size() - 1, row.find('\n')) << "not one row: " << row;
}

// A run of the board in a fresh folder whose files may not grow beyond
// `limit` bytes.
struct LimitedRun {
  LimitedRun(const Board& board, uint64_t limit) {
    board.write_config(folder);
    result = BackgroundTeldup(built_program("teldup"), folder.path(), {limit}).wait();
  }
  TempDirectory folder;
  ProgramResult result;
};

// A file larger than the limit is cut short: the write that crosses the
// limit writes what fits, the next one fails with EFBIG, which is a full
// disk (61). Where the limit falls decides which write fails first.
TEST(RealFaultTest, FileSizeLimitIsAFullDiskWhereverItStrikes) {
  const Board board;
  // The extraction writes its lines when it closes the work file, after it
  // has ended the line of the record count.
  for (const uint64_t limit : {uint64_t{0}, uint64_t{100}, kExtractedSize - 1}) {
    SCOPED_TRACE("extraction, limit " + std::to_string(limit));
    const LimitedRun run(board, limit);
    EXPECT_EQ(1, run.result.status);
    EXPECT_EQ(
        transcript({board.opening(), {kCount}, unspecified_error_block(" 61 "), closing_rows()}),
        run.result.output);
    EXPECT_EQ(limit, run.folder.read("REPORT.$$$").size());
    EXPECT_EQ((std::vector<std::string>{"REPORT.$$$", "TELDUP.CFG"}), file_names_in(run.folder));
    board.expect_unchanged();
  }
  // COPY says why in a row of its own; the failed command is error 5.
  for (const uint64_t limit : {kExtractedSize, kExtractedSize + 30, kAppendedSize - 1}) {
    SCOPED_TRACE("append, limit " + std::to_string(limit));
    const LimitedRun run(board, limit);
    EXPECT_EQ(1, run.result.status);
    expect_transcript_around_one_row(transcript({board.opening(), {kCount}}),
                                     transcript({unspecified_error_block(" 5 "), closing_rows()}),
                                     run.result.output);
    EXPECT_EQ(limit, run.folder.read("REPORT.$$$").size());
    EXPECT_EQ((std::vector<std::string>{"REPORT.$$$", "TELDUP.CFG"}), file_names_in(run.folder));
    board.expect_unchanged();
  }
  // The report is written when it is closed, after the password scan has
  // ended its line. The unfinished report is removed, so no report is left
  // at all; the listing is complete and the password-sorted copy is kept.
  for (const uint64_t limit : {kAppendedSize, uint64_t{700}, kReportSize - 1}) {
    SCOPED_TRACE("report, limit " + std::to_string(limit));
    const LimitedRun run(board, limit);
    EXPECT_EQ(1, run.result.status);
    EXPECT_EQ(transcript({board.opening(),
                          {kCount, "Shelling to SORTF...", kWeeding, "Comparing phone numbers",
                           "Shelling to SORTF...", "Comparing passwords...."},
                          unspecified_error_block(" 61 "),
                          closing_rows()}),
              run.result.output);
    EXPECT_EQ(kListing, run.folder.read("LISTING.TXT"));
    EXPECT_EQ((std::vector<std::string>{"LISTING.TXT", "REPORT.$$$", "TELDUP.CFG"}),
              file_names_in(run.folder));
    board.expect_unchanged();
  }
  const LimitedRun run(board, kReportSize);
  EXPECT_EQ(0, run.result.status) << run.result.output;
  EXPECT_EQ(kListing, run.folder.read("LISTING.TXT"));
  EXPECT_EQ(kReport, run.folder.read("REPORT.TXT"));
}

// Enters a mount namespace of this process's own, once, so that a mount made
// by a test is seen by nothing outside and cannot outlive the process. Says
// why not when this process may not.
std::string enter_private_mount_namespace() {
  static const std::string why_not = [] {
    if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return std::string("making mounts private: ") + std::strerror(errno);
    }
    return std::string();
  }();
  return why_not;
}

// A tmpfs of `size` bytes mounted on `folder` for the life of the object.
// mounted() is false, and why_not() says why, where this process cannot
// mount one.
class ScopedTmpfs {
 public:
  ScopedTmpfs(const std::string& folder, uint64_t size) : folder_(folder) {
    if (::geteuid() != 0) {
      why_not_ = "mounting a file system needs root";
      return;
    }
    why_not_ = enter_private_mount_namespace();
    if (!why_not_.empty()) return;
    const std::string options = "size=" + std::to_string(size) + ",mode=0700";
    if (::mount("teldup-test", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      why_not_ = std::string("mount: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~ScopedTmpfs() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  ScopedTmpfs(const ScopedTmpfs&) = delete;
  ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why_not() const { return why_not_; }

  // Makes the mounted file system read-only; false when that fails.
  bool make_read_only() const {
    return ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  std::string folder_;
  bool mounted_ = false;
  std::string why_not_;
};

struct FullDiskCase {
  const char* what;
  uint64_t pages;  // the size of the file system holding the run folder
  Rows rows;       // from the record count to the fatal-error block
  const char* error_code;
  std::vector<std::string> files_left;
};

// The run folder on a file system of a few pages, where every small file
// takes one page: TELDUP.CFG the first, the extracted work file the second,
// the sorted copy the third and the listing the fourth (the work files are
// deleted before the report and the password-sorted copy need theirs).
// The disk fills up (ENOSPC, 61) in teldup's own writes, or in the sort
// program's (a failed command, 5). An unfinished listing is removed.
TEST(RealFaultTest, FullDiskEndsTheRunWhereItFillsUp) {
  const long page = ::sysconf(_SC_PAGESIZE);
  const FullDiskCase cases[] = {
      {"extraction", 1, {kCount}, " 61 ", {"REPORT.$$$", "TELDUP.CFG"}},
      {"phone sort", 2, {kCount, "Shelling to SORTF..."}, " 5 ", {"REPORT.$$$", "TELDUP.CFG"}},
      {"weeding",
       3,
       {kCount, "Shelling to SORTF...", kWeeding},
       " 61 ",
       {"REPORT.$$$", "REPORT.$$1", "TELDUP.CFG"}},
  };
  const Board board;
  for (const FullDiskCase& example : cases) {
    SCOPED_TRACE(example.what);
    TempDirectory folder;
    const ScopedTmpfs disk(folder.path(), example.pages * page);
    if (!disk.mounted()) GTEST_SKIP() << "no small file system can be mounted: " << disk.why_not();
    board.write_config(folder);
    const ProgramResult result = run_teldup(folder);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(transcript({board.opening(), example.rows,
                          unspecified_error_block(example.error_code), closing_rows()}),
              result.output);
    EXPECT_EQ(example.files_left, file_names_in(folder));
    board.expect_unchanged();
  }
  // Four pages are enough for the whole run.
  TempDirectory folder;
  const ScopedTmpfs disk(folder.path(), 4 * page);
  board.write_config(folder);
  const ProgramResult result = run_teldup(folder);
  EXPECT_EQ(0, result.status) << result.output;
  EXPECT_EQ(kListing, folder.read("LISTING.TXT"));
  EXPECT_EQ(kReport, folder.read("REPORT.TXT"));
}

// Root writes through permission bits, so there the folder is made
// read-only by a read-only mount.
TEST(RealFaultTest, ReadOnlyOutputFolderStopsTheWeedingPhase) {
  TempDirectory folder;
  const std::string out = folder.file("out");
  std::filesystem::create_directory(out);
  const ScopedTmpfs mount(out, 1 << 20);
  if (::geteuid() == 0) {
    if (!mount.mounted()) GTEST_SKIP() << "root ignores permission bits: " << mount.why_not();
    ASSERT_TRUE(mount.make_read_only()) << std::strerror(errno);
  } else {
    std::filesystem::permissions(
        out, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  }
  const Board board;
  const RunFiles files{"", "out/LISTING.TXT", "out/REPORT.TXT"};
  board.write_config(folder, files);

  const ProgramResult result = run_teldup(folder);

  EXPECT_EQ(1, result.status);
  EXPECT_EQ(transcript({board.opening(files),
                        {kCount, "Shelling to SORTF..."},
                        after_on_next_row(kWeeding, unspecified_error_block(" 75 ")),
                        closing_rows()}),
            result.output);
  EXPECT_EQ((std::vector<std::string>{"REPORT.$$$", "REPORT.$$1", "TELDUP.CFG", "out"}),
            file_names_in(folder));
  EXPECT_TRUE(std::filesystem::is_empty(out));
  board.expect_unchanged();
}

TEST(RealFaultTest, UsersPathNamingAFolderIsAnAccessError) {
  const Board board;
  TempDirectory folder;
  const RunFiles files{board.folder()};
  board.write_config(folder, files);

  const ProgramResult result = run_teldup(folder);

  EXPECT_EQ(1, result.status);
  EXPECT_EQ(transcript({board.opening(files), unspecified_error_block(" 75 "), closing_rows()}),
            result.output);
  EXPECT_EQ(std::vector<std::string>{"TELDUP.CFG"}, file_names_in(folder));
  board.expect_unchanged();
}

// Nothing beside teldup and nothing on PATH answers to SORTF.
TEST(RealFaultTest, MissingSortProgramIsAFailedCommand) {
  const TeldupCopy teldup;
  const Board board;
  for (const char* path : {"PATH=", "PATH"}) {
    SCOPED_TRACE(path);
    TempDirectory folder;
    board.write_config(folder);
    const ProgramResult result = teldup.run_in(folder, {path});
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(transcript({board.opening(),
                          {kCount, "Shelling to SORTF...", "Bad command or file name"},
                          unspecified_error_block(" 5 "),
                          closing_rows()}),
              result.output);
    EXPECT_EQ((std::vector<std::string>{"REPORT.$$$", "TELDUP.CFG"}), file_names_in(folder));
    board.expect_unchanged();
  }
}

// A sort program that fails, or dies, fails its command; the extracted lines
// are kept for inspection.
TEST(RealFaultTest, SortProgramEndingBadlyIsAFailedCommand) {
  const Board board;
  const RunFiles files{"", "LISTING.TXT", "REPORT.TXT", "Q"};
  for (const char* ending : {"exit 1", "exit 255", "kill -SEGV $$", "kill -KILL $$"}) {
    SCOPED_TRACE(ending);
    const TeldupCopy teldup({SortScript{"qsort", std::string("#!/bin/sh\n") + ending + "\n"}});
    TempDirectory folder;
    board.write_config(folder, files);
    const ProgramResult result = teldup.run_in(folder);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(transcript({board.opening(files),
                          {kCount, "Shelling to QSORT..."},
                          unspecified_error_block(" 5 "),
                          closing_rows()}),
              result.output);
    EXPECT_EQ((std::vector<std::string>{"REPORT.$$$", "TELDUP.CFG"}), file_names_in(folder));
    EXPECT_EQ(file_of({listing_line("OTTO OWEN", "10", "    555 0142 - BUS", "ROSE", "01-01-95"),
                       kOttoHome, kPaulaBusiness, kPaulaBlank, kQuinn}),
              folder.read("REPORT.$$$"));
    board.expect_unchanged();
  }
}

}  // namespace
}  // namespace teldup
