#include "sort/program_lookup.h"

#include "sort/command_words.h"

namespace teldup {
namespace {

std::string path_in(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// The names a word is looked up as, in order, without repeats.
std::vector<std::string> candidate_names(const std::string& word) {
  const std::string lower = lower_case(word);
  if (lower == word) return {word};
  return {lower, word};
}

}  // namespace

std::vector<std::string> program_folders(ProcessLauncher& launcher) {
  std::vector<std::string> folders;
  const std::string teldup_folder = launcher.executable_folder();
  if (!teldup_folder.empty()) {
    folders.push_back(teldup_folder);
    folders.push_back(path_in(teldup_folder, "../libexec/teldup"));
  }
  for (const std::string& folder : launcher.path_folders()) folders.push_back(folder);
  return folders;
}

std::optional<std::string> find_program(const std::string& word, ProcessLauncher& launcher) {
  if (word.empty() || word.find('/') != std::string::npos) return std::nullopt;
  const std::vector<std::string> names = candidate_names(word);
  for (const std::string& folder : program_folders(launcher)) {
    for (const std::string& name : names) {
      const std::string path = path_in(folder, name);
      if (launcher.is_executable_file(path)) return path;
    }
  }
  return std::nullopt;
}

}  // namespace teldup
