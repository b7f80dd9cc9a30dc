/*
 * Builds the match report in two sections that share one LineAppender, which writes into a
 * ReplacementFile. The phone section scans the listing, which is closed before the password sort
 * runs. The password section then scans the sort's output in kExtractionWorkFile. The report
 * replaces the configured file only after both sections are written. The work file is removed
 * after that, so a failed removal raises with the new report already in place.
 */
#include "match/match_report.h"

#include "match/group_scan.h"
#include "match/line_appender.h"
#include "records/file_name_check.h"
#include "records/line_file.h"
#include "records/replacement_file.h"
#include "records/work_files.h"
#include "sort/sort_commands.h"

namespace teldup {
namespace {

void write_phone_section(RunContext& context, LineFileReader& listing, LineAppender& report) {
  // The password section has no opening separator of its own. It follows the separator that ends
  // either this header or the last phone group.
  report.append(make_separator_line());
  report.append(make_title_line("Users with matching phone numbers"));
  report.append(make_separator_line());
  context.console.print("Comparing phone numbers");
  write_groups(context, listing, report, kPhoneGroupRules);
  context.console.end_line();
}

void write_password_section(RunContext& context, const RunConfig& config, LineAppender& report) {
  // The sort writes kExtractionWorkFile, which is opened only after the sort returns.
  password_sort(context, config);
  report.append(make_title_line("Users with matching passwords"));
  report.append(make_separator_line());
  LineFileReader sorted(context.files.open_for_reading(kExtractionWorkFile));
  context.console.print("Comparing passwords....");
  write_groups(context, sorted, report, kPasswordGroupRules);
  context.console.end_line();
  sorted.close();
}

}  // namespace

void run_match_report(RunContext& context, const RunConfig& config) {
  check_file_name(config.listing_file);
  LineFileReader listing(context.files.open_for_reading(config.listing_file));
  ReplacementFile new_report(context.files, config.report_file);
  LineAppender report(new_report.take_file());
  write_phone_section(context, listing, report);
  listing.close();
  // The report stays open across the password sort.
  write_password_section(context, config, report);
  report.close();
  new_report.replace_configured_file();
  // When this removal fails, the new report already stands under the configured name.
  context.files.remove(kExtractionWorkFile);
}

}  // namespace teldup
