/*
 * Checks the interpreter against a fake file system and a fake launcher that records each program
 * run with its arguments, so every test can compare exactly what would have started and what
 * reached the console. The fixture gives the fake a PATH of /usr/bin and puts REPORT.$$$ holding
 * "head" and extra.lst holding "extra" in the files. A successful COPY therefore shows
 * "headextra", while a command that must change nothing leaves "head". error_of is compared
 * against 0 for success and 5 for a failure.
 */
#include "sort/system_command_interpreter.h"

#include <gtest/gtest.h>

#include "testing/fake_process_launcher.h"
#include "testing/in_memory_sort_programs.h"
#include "testing/interpreter_test_fixture.h"

namespace teldup {
namespace {

using ProgramRun = FakeProcessLauncher::Run;

class SystemCommandInterpreterTest
    : public InterpreterTestFixture<FakeFileSystem, FakeProcessLauncher> {
 protected:
  SystemCommandInterpreterTest() {
    // The sort programs of the last test are registered under this same folder.
    launcher_.teldup_folder = "/opt/teldup/bin";
    launcher_.path = {"/usr/bin"};
    files_.add_file("REPORT.$$$", "head");
    files_.add_file("extra.lst", "extra");
  }
};

TEST_F(SystemCommandInterpreterTest, ProgramGetsTheWordsAfterItAsArguments) {
  launcher_.add_program("/usr/bin/sortf", 0);
  // Runs of blanks, inside the text and at its end, separate words without making empty ones, so
  // exactly three arguments reach the program.
  EXPECT_EQ(0, error_of("SORTF  REPORT.$$$   REPORT.$$1 /+31,12 "));
  EXPECT_EQ((std::vector<ProgramRun>{{"/usr/bin/sortf", {"REPORT.$$$", "REPORT.$$1", "/+31,12"}}}),
            launcher_.runs);
  EXPECT_EQ("", console_text());
}

// Characters a shell would act on are plain parts of the words.
TEST_F(SystemCommandInterpreterTest, ShellCharactersArePlainText) {
  launcher_.add_program("/usr/bin/qsort", 0);
  // Quotes do not group: "my list" becomes two words with their quote marks kept.
  EXPECT_EQ(0, error_of("QSORT a;b $(touch x) \"my list\" |tee `id` REPORT.$$$"));
  EXPECT_EQ((std::vector<ProgramRun>{
                {"/usr/bin/qsort",
                 {"a;b", "$(touch", "x)", "\"my", "list\"", "|tee", "`id`", "REPORT.$$$"}}}),
            launcher_.runs);
}

TEST_F(SystemCommandInterpreterTest, CopyIsBuiltInWhateverItsCase) {
  for (const char* word : {"COPY", "copy", "Copy"}) {
    SCOPED_TRACE(word);
    // Reset before each spelling, since each COPY appends to it.
    files_.add_file("REPORT.$$$", "head");
    EXPECT_EQ(0, error_of(std::string(word) + " REPORT.$$$ + extra.lst"));
    EXPECT_EQ("headextra", files_.contents("REPORT.$$$"));
  }
  EXPECT_TRUE(launcher_.runs.empty());
}

TEST_F(SystemCommandInterpreterTest, FailingCopyFails) {
  // An append path missing altogether and one naming no file both fail, each with its own console
  // message, and REPORT.$$$ is left as it was.
  EXPECT_EQ(5, error_of("COPY REPORT.$$$ + "));
  EXPECT_EQ(5, error_of("COPY REPORT.$$$ + missing.lst"));
  EXPECT_EQ("Required parameter missing\nFile not found - missing.lst\n", console_text());
  EXPECT_EQ("head", files_.contents("REPORT.$$$"));
}

TEST_F(SystemCommandInterpreterTest, WordNamingNoProgramIsABadCommand) {
  // A program of that name in the current directory is not a candidate.
  launcher_.add_program("sortf", 0);
  // Programs registered under a bare name and under ./ stand for ones in the current directory;
  // the lookup picks neither, so nothing runs.
  launcher_.add_program("./sortf", 0);
  EXPECT_EQ(5, error_of("SORTF REPORT.$$$ REPORT.$$1"));
  EXPECT_EQ("Bad command or file name\n", console_text());
  EXPECT_TRUE(launcher_.runs.empty());
}

TEST_F(SystemCommandInterpreterTest, NonZeroExitStatusFails) {
  // The program runs once, and its status of 1 still fails the command.
  launcher_.add_program("/usr/bin/sortf", 1);
  EXPECT_EQ(5, error_of("SORTF REPORT.$$$ REPORT.$$1"));
  EXPECT_EQ(1u, launcher_.runs.size());
}

TEST_F(SystemCommandInterpreterTest, ProgramThatCannotBeStartedFails) {
  // A launcher answer with no status stands for a program that could not be started.
  launcher_.add_program("/usr/bin/sortf",
                        [](const std::vector<std::string>&) { return std::optional<int>(); });
  EXPECT_EQ(5, error_of("SORTF REPORT.$$$ REPORT.$$1"));
  EXPECT_EQ("Cannot start /usr/bin/sortf\n", console_text());
}

TEST_F(SystemCommandInterpreterTest, ConsoleIsFlushedBeforeAProgramStarts) {
  std::string shown_at_start;
  launcher_.add_program("/usr/bin/sortf", [&](const std::vector<std::string>&) {
    // Captured as the program starts, to show "Shelling" was already written out.
    shown_at_start = recorded_.sink.text;
    return 0;
  });
  recorded_.console.print("Shelling");
  EXPECT_EQ(0, error_of("SORTF"));
  EXPECT_EQ("Shelling", shown_at_start);
}

TEST_F(SystemCommandInterpreterTest, ComspecRunsTheWholeText) {
  // With COMSPEC set, even COPY goes to that program, so the built-in copy never touches
  // REPORT.$$$.
  launcher_.comspec_value = "/opt/dos/command";
  launcher_.add_program("/opt/dos/command", 0);
  EXPECT_EQ(0, error_of("COPY REPORT.$$$ + extra.lst"));
  EXPECT_EQ((std::vector<ProgramRun>{{"/opt/dos/command", {"/C", "COPY REPORT.$$$ + extra.lst"}}}),
            launcher_.runs);
  EXPECT_EQ("head", files_.contents("REPORT.$$$"));
}

TEST_F(SystemCommandInterpreterTest, ComspecFailuresFail) {
  launcher_.comspec_value = "/opt/dos/command";
  // First COMSPEC names no registered program, then one that exits with 2; both fail.
  EXPECT_EQ(5, error_of("SORTF REPORT.$$$ REPORT.$$1"));
  launcher_.add_program("/opt/dos/command", 2);
  EXPECT_EQ(5, error_of("SORTF REPORT.$$$ REPORT.$$1"));
}

// The in-memory sort programs, which phase tests run through this
// interpreter.
TEST_F(SystemCommandInterpreterTest, InMemorySortProgramsSortTheFakeFiles) {
  StringSink sort_errors;
  add_sort_programs(launcher_, "/opt/teldup/bin", files_, sort_errors);
  files_.add_file("IN", "b\r\na\r\n");
  // QSORT takes its keys as /+c:l and sorts; the same switches given to SORTF, which takes /+c,l,
  // fail with its complaint in sort_errors.
  EXPECT_EQ(0, error_of("QSORT IN OUT /+1:1"));
  EXPECT_EQ("a\r\nb\r\n", files_.contents("OUT"));
  EXPECT_EQ(5, error_of("SORTF IN OUT /+1:1"));
  EXPECT_NE("", sort_errors.text);
}

TEST_F(SystemCommandInterpreterTest, EmptyCommandRunsNothing) {
  EXPECT_EQ(0, error_of(""));
  EXPECT_EQ(0, error_of("   "));
  EXPECT_TRUE(launcher_.runs.empty());
}

// "COPY REPORT.$$$ + " is 18 characters: an append path of 106 gives the
// longest command that can be passed, 124 characters.
TEST_F(SystemCommandInterpreterTest, AppendPathOf106CharactersRuns) {
  // 18 + 106 = 124 characters, exactly kLongestCommand, which still runs.
  const std::string path(106, 'a');
  files_.add_file(path, "extra");
  EXPECT_EQ(0, error_of("COPY REPORT.$$$ + " + path));
  EXPECT_EQ("headextra", files_.contents("REPORT.$$$"));
}

TEST_F(SystemCommandInterpreterTest, CommandOf125CharactersStartsNothing) {
  // Both texts are one over the limit: 18 + 107 and 6 + 119 make 125.
  const std::string path(107, 'a');
  files_.add_file(path, "extra");
  launcher_.add_program("/usr/bin/sortf", 0);
  launcher_.add_program("/opt/dos/command", 0);
  const std::string copy = "COPY REPORT.$$$ + " + path;
  const std::string sort = "SORTF " + std::string(119, 'b');
  ASSERT_EQ(125u, copy.size());
  ASSERT_EQ(125u, sort.size());
  // Checked with COMSPEC empty and set: the length test comes first on both paths, so no run is
  // recorded, REPORT.$$$ keeps "head" and the console stays empty.
  for (const char* comspec : {"", "/opt/dos/command"}) {
    launcher_.comspec_value = comspec;
    EXPECT_EQ(5, error_of(copy));
    EXPECT_EQ(5, error_of(sort));
  }
  EXPECT_EQ("head", files_.contents("REPORT.$$$"));
  EXPECT_TRUE(launcher_.runs.empty());
  EXPECT_EQ("", console_text());
}

}  // namespace
}  // namespace teldup
