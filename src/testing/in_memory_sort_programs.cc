/*
 * Registers sortf and qsort with a fake launcher as closures that run the real sort in-process,
 * with default settings and no stop signal.
 */
#include "testing/in_memory_sort_programs.h"

#include <utility>

#include "sort_programs/sort_program.h"
#include "testing/stop_signals.h"

namespace teldup {

void add_sort_programs(FakeProcessLauncher& launcher, const std::string& folder, FileSystem& files,
                       OutputSink& errors) {
  const std::pair<const char*, SortDialect> dialects[] = {{"sortf", SortDialect::kSortf},
                                                          {"qsort", SortDialect::kQsort}};
  for (const auto& [name, dialect] : dialects) {
    // The closures hold `files` and `errors` by reference, so both must outlive any run of these
    // programs.
    launcher.add_program(
        program_path(folder, name),
        [&files, &errors, dialect = dialect](const std::vector<std::string>& arguments) {
          return run_sort_program(dialect, arguments, SortSettings(), files, errors, NoStop());
        });
  }
}

}  // namespace teldup
