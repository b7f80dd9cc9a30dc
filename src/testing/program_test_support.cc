/*
 * Implements TempDirectory and small helpers for tests of the built programs: whole-file reads,
 * line splitting, parsing of environment changes and paths of built binaries. The file queries
 * report a missing file as empty, zero or false rather than throwing.
 */
#include "testing/program_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/path_rules.h"
#include "testing/test_platform.h"

namespace teldup {

TempDirectory::TempDirectory() : path_(make_fresh_folder()) {}

TempDirectory::~TempDirectory() {
  std::error_code ignored;
  // Owner access is added back first, since a test may have taken it away and remove_all could
  // then not empty the folder; errors are kept in a code so the destructor never throws.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TempDirectory::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + file(name));
}

std::string TempDirectory::read(const std::string& name) const {
  return file_bytes(file(name)).value_or("");
}

uint64_t TempDirectory::size_or_zero(const std::string& name) const {
  std::error_code missing;
  const uintmax_t size = std::filesystem::file_size(file(name), missing);
  // On error file_size returns a sentinel rather than a size, so a missing file gives 0 here
  // instead.
  return missing ? 0 : size;
}

bool TempDirectory::exists(const std::string& name) const {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(file(name), ignored));
}

std::optional<std::string> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops each LF, so "a\nb" gives two lines while "a\n" gives only one, with no empty
  // last line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

EnvironmentChange environment_change(const std::string& written) {
  const size_t equals = written.find('=');
  // "PATH=" gives PATH with an empty value, which sets it empty rather than unsetting it.
  if (equals == std::string::npos) return {written, std::nullopt};
  return {written.substr(0, equals), written.substr(equals + 1)};
}

std::string built_program(const std::string& name) {
  // Absolute, since the programs are started from other folders.
  const char* folder = std::getenv("TELDUP_BIN_DIR");
  return std::filesystem::absolute(std::string(folder ? folder : ".") + "/" +
                                   path_rules::program_file_name(name))
      .string();
}

}  // namespace teldup
