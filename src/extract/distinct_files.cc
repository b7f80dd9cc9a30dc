/*
 * Refuses a run whose USERS, listing, report or work files name the same file, before anything is
 * written. SameFileTest reads the current directory once. Two paths are the same when both reach
 * existing files with equal identities. When neither exists, they are the same when their
 * normalised absolute paths are equal. When only one exists, they are different.
 * check_files_distinct raises RunError kBadFileName on any match.
 */
#include "extract/distinct_files.h"

#include <string>
#include <vector>

#include "errors/run_error.h"
#include "records/work_files.h"

namespace teldup {
namespace {

// `path` made absolute against `current_directory`, with empty and "."
// names dropped and each ".." taking away the name before it.
std::string absolute_normalised_path(const std::string& current_directory,
                                     const std::string& path) {
  // `path` must not be empty; same() returns early on empty names, so front() is only reached with
  // at least one character.
  const std::string whole = path.front() == '/' ? path : current_directory + "/" + path;
  std::vector<std::string> names;
  size_t start = 0;
  // The `<=` also takes the text after the last slash as a name; for "/a/b" the loop reads "",
  // "a", "b" and stops with start at 5.
  while (start <= whole.size()) {
    size_t slash = whole.find('/', start);
    if (slash == std::string::npos) slash = whole.size();
    const std::string name = whole.substr(start, slash - start);
    if (name == "..") {
      // A ".." at the root has nothing to remove, so "/../board//SAME.TXT" normalises to
      // "/board/SAME.TXT".
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    start = slash + 1;
  }
  std::string normalised;
  for (const std::string& name : names) normalised += "/" + name;
  // When every name cancels out, the path is the root.
  return normalised.empty() ? "/" : normalised;
}

class SameFileTest {
 public:
  explicit SameFileTest(FileSystem& files)
      : files_(files), current_directory_(files.current_directory()) {}

  bool same(const std::string& first, const std::string& second) const {
    if (first.empty() || second.empty()) return false;
    const auto first_identity = files_.identity(first);
    const auto second_identity = files_.identity(second);
    if (first_identity && second_identity) return *first_identity == *second_identity;
    // When only one of the two paths reaches an existing file, the other cannot be that file.
    if (first_identity || second_identity) return false;
    return absolute_normalised_path(current_directory_, first) ==
           absolute_normalised_path(current_directory_, second);
  }

  bool is_work_file(const std::string& path) const {
    // Comparing with same() means relative or absolute spellings such as "./REPORT.$$1" or
    // "/board/REPORT.$$1" also match a work file.
    return same(path, kExtractionWorkFile) || same(path, kPhoneSortedWorkFile);
  }

 private:
  FileSystem& files_;
  std::string current_directory_;
};

}  // namespace

void check_files_distinct(FileSystem& files, const RunConfig& config) {
  const SameFileTest test(files);
  const std::string& users = config.users_file;
  const std::string& listing = config.listing_file;
  const std::string& report = config.report_file;
  // All six clashes raise the same error and message, so the error does not say which pair
  // matched.
  if (test.same(listing, users) || test.same(report, users) || test.same(listing, report) ||
      test.is_work_file(listing) || test.is_work_file(report) || test.is_work_file(users)) {
    throw RunError(ErrorNumber::kBadFileName,
                   "the USERS, listing, report and work files must all be different files");
  }
}

}  // namespace teldup
