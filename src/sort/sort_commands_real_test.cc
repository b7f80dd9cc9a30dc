#include <gtest/gtest.h>

#include "platform/platform.h"
#include "sort/sort_commands.h"
#include "sort/system_command_interpreter.h"
#include "testing/end_to_end_fixture.h"
#include "testing/process_test_support.h"
#include "testing/program_test_support.h"
#include "testing/test_run_context.h"

namespace teldup {
namespace {

// A listing line without security digits, its phone key and source apart.
std::string line(const std::string& name, const std::string& key, const std::string& source,
                 const std::string& password, const std::string& date) {
  return listing_line(name, "", key + "   " + source, password, date);
}

const std::string kBob = line("BROWN BOB", "    444 0000", "HOM", "ZZ", "12-31-91");
const std::string kAnn = line("ADAMS ANN", "    555 1234", "BUS", "PW1", "03-04-92");
const std::string kJohnHome = line("SMITH JOHN", "    555 1234", "HOM", "PW1", "01-02-93");
const std::string kJohnBusiness93 = line("SMITH JOHN", "    555 1234", "BUS", "PW1", "01-02-93");
const std::string kJohnBusinessFeb92 = line("SMITH JOHN", "    555 1234", "BUS", "PW1", "02-01-92");
const std::string kJohnBusinessJan92 = line("SMITH JOHN", "    555 1234", "BUS", "PW1", "01-15-92");

// The append and both sorts of a run, on real files in a folder of their
// own, through the real interpreter with COMSPEC unset, on this platform's
// files and programs: the sort programs are found beside the running
// executable, as they are beside an installed teldup.
TEST(SortCommandsRealTest, AppendAndSortsLeaveTheFilesTheLaterPassesRelyOn) {
  for (const char* selector : {"S", "Q"}) {
    SCOPED_TRACE(selector);
    TempDirectory work;
    work.write("REPORT.$$$", kJohnHome + kAnn + kJohnBusiness93 + kBob);
    work.write("extra.lst", kJohnBusinessFeb92 + kJohnBusinessJan92);
    work.write("REPORT.$$1", "stale");
    ScopedCurrentDirectory in_work(work.path());
    ScopedEnvironmentVariable no_comspec("COMSPEC", std::nullopt);
    ScopedEnvironmentVariable no_path("PATH", std::nullopt);

    TestRun run;
    const std::unique_ptr<Platform> platform = make_native_platform();
    FileSystem& files = platform->files();
    SystemCommandInterpreter interpreter(files, run.console, platform->launcher(),
                                         run.break_signal);
    RunContext context{files, run.console, interpreter, run.break_signal};
    RunConfig config;
    config.sort_selector = selector;
    config.append_flag = "Y";
    config.append_file = "extra.lst";
    config.listing_file = "listing.txt";

    append_extra_file(context, config);
    phone_sort(context, config);
    // By phone key, name, source, then year, month and day.
    const std::string phone_sorted =
        kBob + kAnn + kJohnBusinessJan92 + kJohnBusinessFeb92 + kJohnBusiness93 + kJohnHome;
    EXPECT_EQ(phone_sorted, work.read("REPORT.$$1"));

    work.write("listing.txt", phone_sorted);
    password_sort(context, config);
    // By password, then name; lines equal on both keep their order.
    EXPECT_EQ(kAnn + kJohnBusinessJan92 + kJohnBusinessFeb92 + kJohnBusiness93 + kJohnHome + kBob,
              work.read("REPORT.$$$"));
  }
}

}  // namespace
}  // namespace teldup
