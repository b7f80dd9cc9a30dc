#pragma once

// A board of two users for end-to-end runs, with the listing and the report
// a completed run on it writes, worked out by hand.

#include <string>
#include <vector>

#include "testing/end_to_end_fixture.h"

namespace teldup {

// OTTO types his number with the local area code at work and without it at
// home; PAULA shares it. Both have the password ROSE.
inline const std::vector<BoardUser> kTwoUsers = {
    {"OTTO OWEN", "ROSE", "(303)555-0142", "555-0142", "950101", 10, ""},
    {"PAULA PIKE", "ROSE", "555-0142", "", "950202", 20, ""},
};

// The extraction's work file, in user order.
inline const std::string kTwoUsersExtracted = file_of({
    listing_line("OTTO OWEN", "10", "    555 0142 - BUS", "ROSE", "01-01-95"),
    listing_line("OTTO OWEN", "10", "    555 0142 - HOM", "ROSE", "01-01-95"),
    listing_line("PAULA PIKE", "20", "    555 0142 - BUS", "ROSE", "02-02-95"),
    listing_line("PAULA PIKE", "20", "BLANK NUMB   - HOM", "ROSE", "02-02-95"),
});

inline const std::string kOtto0142 =
    listing_line("OTTO OWEN", "10", "    555 0142 - HOM", "ROSE", "01-01-95");
inline const std::string kPaula0142 =
    listing_line("PAULA PIKE", "20", "    555 0142 - BUS", "ROSE", "02-02-95");
inline const std::string kPaulaBlank =
    listing_line("PAULA PIKE", "20", "BLANK NUMB   - HOM", "ROSE", "02-02-95");

// OTTO's business line gives way to his home line with the same key.
inline const std::string kTwoUsersListing = file_of({kOtto0142, kPaula0142, kPaulaBlank});
// PAULA's second line has the same password and name as her first, so the
// password group writes her once.
inline const std::string kTwoUsersReport =
    report_of({{kOtto0142, kPaula0142}}, {{kOtto0142, kPaula0142}});

// TELDUP.CFG naming the three files, with local area code 303, SORTF and the
// append items `append` (none by default), and the board in "USERS".
inline void write_two_user_run(const TempDirectory& folder, const std::string& users_file,
                               const std::string& listing_file, const std::string& report_file,
                               const std::vector<std::string>& append = {"N"}) {
  std::vector<std::string> items = {users_file, listing_file, report_file, "303", "S"};
  items.insert(items.end(), append.begin(), append.end());
  folder.write("TELDUP.CFG", config_file(items));
  folder.write("USERS", teldup::users_file(kTwoUsers));
}

}  // namespace teldup
