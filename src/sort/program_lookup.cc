/*
 * Turns a command word into the path of an executable. Words holding a separator or a drive
 * designator are refused. The lower-case and as-written program file names are built, and each
 * folder from program_folders is tried in order, all names in a folder before the next folder. The
 * first path the launcher reports as executable wins.
 */
#include "sort/program_lookup.h"

#include <algorithm>

#include "platform/path_rules.h"
#include "sort/command_words.h"

namespace teldup {
namespace {

// The file names a word is looked up as, in order, without repeats.
std::vector<std::string> candidate_names(const std::string& word) {
  // For "SORTF" the names are "sortf" and then "SORTF". For "sortf" both are the same, so only one
  // is tried.
  const std::string lower = path_rules::program_file_name(lower_case(word));
  const std::string as_written = path_rules::program_file_name(word);
  if (lower == as_written) return {lower};
  return {lower, as_written};
}

bool names_a_path(const std::string& word) {
  return std::any_of(word.begin(), word.end(), path_rules::is_separator) ||
         path_rules::drive_designator_length(word) != 0;
}

}  // namespace

std::vector<std::string> program_folders(ProcessLauncher& launcher) {
  std::vector<std::string> folders;
  const std::string teldup_folder = launcher.executable_folder();
  // An empty executable folder adds no folders of its own, not even the libexec one. The search
  // then uses PATH alone.
  if (!teldup_folder.empty()) folders = path_rules::own_program_folders(teldup_folder);
  for (const std::string& folder : launcher.path_folders()) folders.push_back(folder);
  return folders;
}

std::optional<std::string> find_program(const std::string& word, ProcessLauncher& launcher) {
  if (word.empty() || names_a_path(word)) return std::nullopt;
  const std::vector<std::string> names = candidate_names(word);
  // Folders form the outer loop. So an as-written name in an earlier folder beats a lower-case
  // name in a later one.
  for (const std::string& folder : program_folders(launcher)) {
    for (const std::string& name : names) {
      const std::string path = path_rules::join(folder, name);
      if (launcher.is_executable_file(path)) return path;
    }
  }
  return std::nullopt;
}

}  // namespace teldup
