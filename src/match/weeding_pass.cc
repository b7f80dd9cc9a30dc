#include "match/weeding_pass.h"

#include "match/line_appender.h"
#include "match/scan_step.h"
#include "records/file_name_check.h"
#include "records/line_file.h"
#include "records/work_files.h"

namespace teldup {
namespace {

bool same_user_and_number(const ListingLine& line, const ListingLine& next) {
  return name_view(line) == name_view(next) && phone_view(line) == phone_view(next);
}

void copy_without_repeats(const RunContext& run, LineFileReader& sorted, LineAppender& listing) {
  const uint64_t count = sorted.line_count();
  if (count == 0) return;
  ListingLine line;
  ListingLine next;
  sorted.read_line(1, next);
  for (uint64_t step = 1; step < count; ++step) {
    begin_scan_step(run, step);
    line = next;
    sorted.read_line(step + 1, next);
    if (!same_user_and_number(line, next)) listing.append(line);
  }
  // The last line has no successor that could repeat it.
  listing.append(next);
}

// "REPORT.$$$" has done its work once the phone sort has read it; when it is
// already gone, nothing is left to clean up and the run goes on.
void remove_if_present(FileSystem& files, const std::string& path) {
  if (files.identity(path)) files.remove(path);
}

}  // namespace

void run_weeding_pass(RunContext& run, const RunConfig& config) {
  run.console.print("Beginning duplicate weeding phase");
  LineFileReader sorted(run.files.open_or_create(kPhoneSortedWorkFile));
  check_file_name(config.listing_file);
  LineAppender listing(run.files.create_or_truncate(config.listing_file));
  copy_without_repeats(run, sorted, listing);
  run.console.end_line();
  sorted.close();
  listing.close();
  remove_if_present(run.files, kExtractionWorkFile);
  run.files.remove(kPhoneSortedWorkFile);
}

}  // namespace teldup
