#include "sort/builtin_copy.h"

#include <gtest/gtest.h>

#include <functional>

#include "sort/command_words.h"
#include "testing/fake_file_system.h"
#include "testing/recorded_console.h"
#include "testing/stop_signals.h"
#include "testing/test_run_context.h"

namespace teldup {
namespace {

// A file system and a console for COPY to work on.
struct CopyRun {
  // Runs COPY with the words of `tail`, as written after the command word.
  bool copy(const std::string& tail) {
    return run_builtin_copy(split_at_blanks(tail), files, recorded.console, break_signal);
  }

  std::string console_text() { return recorded.transcript(); }

  FakeFileSystem files;
  RecordedConsole recorded;
  ManualBreakSignal break_signal;
};

// The usual pair: the work file and the file to append to it.
struct CopyRunWithFiles : CopyRun {
  CopyRunWithFiles() {
    files.add_file("REPORT.$$$", "head");
    files.add_file("extra.lst", "extra");
  }
};

class BuiltinCopyTest : public ::testing::Test, protected CopyRun {};

TEST_F(BuiltinCopyTest, AppendsTheBytesUnchanged) {
  files.add_file("REPORT.$$$", "own line\r\n");
  // A last line without an end and a DOS end-of-file mark: both stay as they are.
  files.add_file("extra.lst", std::string("extra\r\nlast\x1a", 12));
  EXPECT_TRUE(copy("REPORT.$$$ + extra.lst"));
  EXPECT_EQ(std::string("own line\r\nextra\r\nlast\x1a", 22), files.contents("REPORT.$$$"));
  EXPECT_EQ(std::string("extra\r\nlast\x1a", 12), files.contents("extra.lst"));
  EXPECT_EQ("", console_text());
}

TEST_F(BuiltinCopyTest, CopiesAFileOfSeveralBlocks) {
  std::string extra;
  for (int i = 0; extra.size() < 2 * 1024 * 1024 + 17; ++i) extra += static_cast<char>(i % 251);
  files.add_file("REPORT.$$$", "head");
  files.add_file("extra.lst", extra);
  EXPECT_TRUE(copy("REPORT.$$$ + extra.lst"));
  EXPECT_EQ("head" + extra, files.contents("REPORT.$$$"));
}

TEST_F(BuiltinCopyTest, EmptyFileAppendsNothing) {
  files.add_file("REPORT.$$$", "head");
  files.add_file("extra.lst", "");
  EXPECT_TRUE(copy("REPORT.$$$ + extra.lst"));
  EXPECT_EQ("head", files.contents("REPORT.$$$"));
}

TEST_F(BuiltinCopyTest, FileAppendedToItselfIsCopiedOnce) {
  files.add_file("REPORT.$$$", "ab");
  EXPECT_TRUE(copy("REPORT.$$$ + REPORT.$$$"));
  EXPECT_EQ("abab", files.contents("REPORT.$$$"));
}

TEST_F(BuiltinCopyTest, WordsNotOfTheFormAPlusBAreRefused) {
  const struct {
    const char* tail;
    const char* reason;
  } cases[] = {
      {"", "Required parameter missing"},
      {"REPORT.$$$", "Required parameter missing"},
      {"REPORT.$$$ +", "Required parameter missing"},
      {"REPORT.$$$+extra.lst", "Required parameter missing"},
      {"REPORT.$$$ +extra.lst", "Invalid parameter - +extra.lst"},
      {"REPORT.$$$ - extra.lst", "Invalid parameter - -"},
      {"REPORT.$$$ extra.lst", "Invalid parameter - extra.lst"},
      {"REPORT.$$$ + extra.lst more", "Too many parameters - more"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    CopyRunWithFiles run;
    EXPECT_FALSE(run.copy(c.tail));
    EXPECT_EQ(std::string(c.reason) + "\n", run.console_text());
    EXPECT_EQ("head", run.files.contents("REPORT.$$$"));
  }
}

TEST_F(BuiltinCopyTest, MissingFileToAppendIsReported) {
  files.add_file("REPORT.$$$", "head");
  EXPECT_FALSE(copy("REPORT.$$$ + extra.lst"));
  EXPECT_FALSE(copy("REPORT.$$$ + nowhere/extra.lst"));
  EXPECT_EQ("File not found - extra.lst\nFile not found - nowhere/extra.lst\n", console_text());
  EXPECT_EQ("head", files.contents("REPORT.$$$"));
}

// Appending to a missing work file would pass the extra file off as the
// whole extraction; the work file is not created.
TEST_F(BuiltinCopyTest, MissingDestinationIsReportedAndNotCreated) {
  files.add_file("extra.lst", "extra");
  EXPECT_FALSE(copy("REPORT.$$$ + extra.lst"));
  EXPECT_EQ("File not found - REPORT.$$$\n", console_text());
  EXPECT_FALSE(files.exists("REPORT.$$$"));
}

TEST_F(BuiltinCopyTest, PlatformFailuresAreReportedInOneLine) {
  const struct {
    const char* path;
    FileOperation operation;
    ErrorNumber failure;
    const char* reason;  // with the fake file system's words for the failure
  } cases[] = {
      {"extra.lst", FileOperation::kOpen, ErrorNumber::kPathFileAccessError,
       "Cannot read file - extra.lst: Path/File access error"},
      {"extra.lst", FileOperation::kRead, ErrorNumber::kDeviceIoError,
       "Cannot read file - extra.lst: Device I/O error"},
      {"REPORT.$$$", FileOperation::kOpen, ErrorNumber::kPathFileAccessError,
       "Cannot write file - REPORT.$$$: Path/File access error"},
      {"REPORT.$$$", FileOperation::kWrite, ErrorNumber::kDiskFull,
       "Cannot write file - REPORT.$$$: Disk full"},
      {"REPORT.$$$", FileOperation::kClose, ErrorNumber::kDeviceIoError,
       "Cannot write file - REPORT.$$$: Device I/O error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    CopyRunWithFiles run;
    run.files.fail_on(c.path, c.operation, c.failure);
    EXPECT_FALSE(run.copy("REPORT.$$$ + extra.lst"));
    EXPECT_EQ(std::string(c.reason) + "\n", run.console_text());
  }
}

// Only a regular file is read, and only the file under the name itself is
// written: a pipe or device to append never holds COPY up, and a symbolic
// link in place of the work file is not followed to wherever it leads.
TEST_F(BuiltinCopyTest, RefusesWhatIsNotAFileOfItsOwnName) {
  const struct {
    const char* title;
    std::function<void(FakeFileSystem&)> plant;
    const char* reason;
  } cases[] = {
      {"a pipe to append",
       [](FakeFileSystem& files) {
         files.add_file("REPORT.$$$", "head");
         files.add_special_file("extra.lst");
       },
       "Cannot read file - extra.lst: not a regular file"},
      {"a link in place of the work file",
       [](FakeFileSystem& files) {
         files.add_file("notes.txt", "notes");
         files.add_symbolic_link("REPORT.$$$", "notes.txt");
         files.add_file("extra.lst", "extra");
       },
       "Cannot write file - REPORT.$$$: Path/File access error"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.title);
    CopyRun run;
    row.plant(run.files);
    EXPECT_FALSE(run.copy("REPORT.$$$ + extra.lst"));
    EXPECT_EQ(std::string(row.reason) + "\n", run.console_text());
    EXPECT_EQ(run.files.exists("notes.txt") ? "notes" : "", run.files.contents("notes.txt"));
  }
}

// A long copy looks for a stop before every block of 64 KiB and ends there,
// with the stop that was asked for.
TEST_F(BuiltinCopyTest, StopDuringALongCopyEndsItBetweenBlocks) {
  constexpr size_t kBlock = 64 * 1024;
  CopyRunWithFiles run;
  run.files.add_file("extra.lst", std::string(10 * kBlock, 'x'));
  const StopFromQuestion stop(3, StopRequest::kTerminate);
  try {
    run_builtin_copy(split_at_blanks("REPORT.$$$ + extra.lst"), run.files, run.recorded.console,
                     stop);
    ADD_FAILURE() << "the copy went on to its end";
  } catch (const BreakRequested& stopped) {
    EXPECT_EQ(StopRequest::kTerminate, stopped.request());
  }
  EXPECT_EQ("head" + std::string(2 * kBlock, 'x'), run.files.contents("REPORT.$$$"));
}

}  // namespace
}  // namespace teldup
