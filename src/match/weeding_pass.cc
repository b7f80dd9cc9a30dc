#include "match/weeding_pass.h"

#include "match/line_appender.h"
#include "match/scan_step.h"
#include "records/line_file.h"
#include "records/replacement_file.h"
#include "records/work_files.h"

namespace teldup {
namespace {

bool same_user_and_number(const ListingLine& line, const ListingLine& next) {
  return name_view(line) == name_view(next) && phone_view(line) == phone_view(next);
}

void copy_without_repeats(const RunContext& context, LineFileReader& sorted,
                          LineAppender& listing) {
  const uint64_t count = sorted.line_count();
  if (count == 0) return;
  ListingLine line;
  ListingLine next;
  sorted.read_line(1, next);
  for (uint64_t step = 1; step < count; ++step) {
    begin_scan_step(context, step);
    line = next;
    sorted.read_line(step + 1, next);
    if (!same_user_and_number(line, next)) listing.append(line);
  }
  // The last line has no successor that could repeat it.
  listing.append(next);
}

}  // namespace

void run_weeding_pass(RunContext& context, const RunConfig& config) {
  context.console.print("Beginning duplicate weeding phase");
  LineFileReader sorted(context.files.open_for_reading(kPhoneSortedWorkFile));
  ReplacementFile new_listing(context.files, config.listing_file);
  LineAppender listing(new_listing.take_file());
  copy_without_repeats(context, sorted, listing);
  context.console.end_line();
  sorted.close();
  listing.close();
  new_listing.replace_configured_file();
  // "REPORT.$$$" has done its work once the phone sort has read it; when it
  // is already gone, nothing is left to clean up.
  remove_if_present(context.files, kExtractionWorkFile);
  context.files.remove(kPhoneSortedWorkFile);
}

}  // namespace teldup
