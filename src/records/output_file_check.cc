/*
 * Refuses an output path that would land on the USERS file, on a work file, or on the other
 * output. Two names are compared by file identity when both exist, and otherwise by resolved path.
 */
#include "records/output_file_check.h"

#include "errors/run_error.h"
#include "records/work_files.h"

namespace teldup {
namespace {

void refuse_if_same(FileSystem& files, const std::string& output, const std::string& other) {
  // An empty name on either side is skipped.
  if (!output.empty() && !other.empty() && same_file(files, output, other)) {
    throw RunError(ErrorNumber::kBadFileName, output + ": would overwrite " + other);
  }
}

}  // namespace

bool same_file(FileSystem& files, const std::string& a, const std::string& b) {
  const auto identity_a = files.identity(a);
  const auto identity_b = files.identity(b);
  if (identity_a && identity_b) return *identity_a == *identity_b;
  // At least one name does not exist yet, so the followed-out paths decide.
  return files.resolved_path(a) == files.resolved_path(b);
}

void check_output_files_apart(FileSystem& files, const RunConfig& config) {
  for (const std::string* output : {&config.listing_file, &config.report_file}) {
    refuse_if_same(files, *output, config.users_file);
    refuse_if_same(files, *output, kExtractionWorkFile);
    refuse_if_same(files, *output, kPhoneSortedWorkFile);
  }
  // The two outputs are compared once, after the loop.
  refuse_if_same(files, config.listing_file, config.report_file);
}

}  // namespace teldup
