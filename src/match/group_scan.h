#pragma once

#include "match/line_appender.h"
#include "platform/run_context.h"
#include "records/line_file.h"

namespace teldup {

// How one section of the match report finds its groups among lines sorted on
// the compared field.
struct GroupRules {
  // Whether two adjacent lines open a group.
  bool (*opens_group)(const ListingLine& line, const ListingLine& next);
  // Whether `candidate`, the line after the group's latest line, still
  // belongs to the group that `first` opened.
  bool (*extends_group)(const ListingLine& first, const ListingLine& latest,
                        const ListingLine& candidate);
  // Whether a line that extends the group is written to the report.
  bool (*member_written)(const ListingLine& latest, const ListingLine& candidate);
};

// Phone section: adjacent lines with equal phone keys open a group; later
// lines belong to it while their key equals the first line's, and all of
// them are written.
extern const GroupRules kPhoneGroupRules;

// Password section: adjacent lines with equal passwords and different names
// open a group; later lines belong to it while their password equals the
// line just before, and are written only when their name differs from it,
// so a user with several lines is written once per run of his lines.
extern const GroupRules kPasswordGroupRules;

// Goes once through `lines` and writes every group to `report` as it is
// found, each followed by a separator line. A group that reaches the last
// line is closed like any other. Groups of any length are written whole,
// holding no more than three lines in memory. Prints a dot at every 25th
// step of the scan; lines taken into a group are not steps of their own, so
// they can skip a dot.
void write_groups(const RunContext& context, LineFileReader& lines, LineAppender& report,
                  const GroupRules& rules);

}  // namespace teldup
