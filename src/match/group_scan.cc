/*
 * Finds groups among lines sorted on a compared field and writes each one to the report as soon as
 * it is found. write_groups tests each adjacent pair with opens_group and writes the opening pair.
 * write_rest_of_group then reads one line at a time while extends_group holds, writing the members
 * that member_written accepts. It returns the group's last line, so the outer scan resumes after
 * it. Phone rules compare each candidate with the group's first line, while password rules compare
 * it with the latest line.
 */
#include "match/group_scan.h"

#include "match/scan_step.h"

namespace teldup {
namespace {

bool always(const ListingLine&, const ListingLine&) { return true; }

bool same_phone(const ListingLine& line, const ListingLine& next) {
  return phone_view(line) == phone_view(next);
}

bool same_phone_as_first(const ListingLine& first, const ListingLine&,
                         const ListingLine& candidate) {
  return same_phone(first, candidate);
}

bool names_differ(const ListingLine& line, const ListingLine& next) {
  return name_view(line) != name_view(next);
}

bool same_password_other_user(const ListingLine& line, const ListingLine& next) {
  return password_view(line) == password_view(next) && names_differ(line, next);
}

bool same_password_as_latest(const ListingLine&, const ListingLine& latest,
                             const ListingLine& candidate) {
  return password_view(latest) == password_view(candidate);
}

// Writes the lines after the group's opening pair that still belong to it and
// returns the number of the group's last line. `first` and `latest` hold
// lines `last_line - 1` and `last_line` on entry.
uint64_t write_rest_of_group(const RunContext& context, LineFileReader& lines, LineAppender& report,
                             const GroupRules& rules, const ListingLine& first, ListingLine& latest,
                             uint64_t last_line) {
  ListingLine candidate;
  // The loop stops at the file's last line, so a group that reaches the end is returned and closed
  // like any other.
  while (last_line < lines.line_count()) {
    context.check_for_break();
    lines.read_line(last_line + 1, candidate);
    if (!rules.extends_group(first, latest, candidate)) break;
    if (rules.member_written(latest, candidate)) report.append(candidate);
    // `latest` moves on even when the candidate was not written, so names are compared with the
    // line just before. For A1 B1 B2 C, B2 matches B1's name and is skipped, while C differs from
    // B2 and is written.
    latest = candidate;
    ++last_line;
  }
  return last_line;
}

}  // namespace

const GroupRules kPhoneGroupRules{same_phone, same_phone_as_first, always};

const GroupRules kPasswordGroupRules{same_password_other_user, same_password_as_latest,
                                     names_differ};

void write_groups(const RunContext& context, LineFileReader& lines, LineAppender& report,
                  const GroupRules& rules) {
  const ListingLine separator = make_separator_line();
  ListingLine line;
  ListingLine next;
  for (uint64_t step = 1; step < lines.line_count(); ++step) {
    begin_scan_step(context, step);
    lines.read_line(step, line);
    lines.read_line(step + 1, next);
    if (!rules.opens_group(line, next)) continue;
    report.append(line);
    report.append(next);
    // The scan goes on with the first line after the group.
    step = write_rest_of_group(context, lines, report, rules, line, next, step + 1);
    report.append(separator);
  }
}

}  // namespace teldup
