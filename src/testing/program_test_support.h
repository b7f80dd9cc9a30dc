#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace teldup {

// A fresh directory under the system's temporary folder, removed with
// everything in it when the object goes away. For tests of the real programs.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const;
  // The file's bytes; "" when it is missing.
  std::string read(const std::string& name) const;
  // True when anything stands under the name, a symbolic link included.
  bool exists(const std::string& name) const;
  // The file's size in bytes; 0 when it is missing.
  uint64_t size_or_zero(const std::string& name) const;

 private:
  std::string path_;
};

// The bytes of the file at `path`; nothing when it cannot be opened.
std::optional<std::string> file_bytes(const std::string& path);

// The lines of `text`, each without its LF; the last one also when no LF
// ends it.
std::vector<std::string> lines_of(const std::string& text);

// What a program run printed on standard output and standard error, and how
// it ended.
struct ProgramResult {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string output;
  std::string errors;
};

// How a program's standard output is taken.
enum class OutputReader {
  kCaptured,  // read to its end into ProgramResult::output
  kGone,      // a pipe whose reading end is closed, as after `program | head -c 0`
};

// One change of the environment, as the tests write it: "NAME=value" sets
// NAME to value, "NAME" alone unsets it.
struct EnvironmentChange {
  std::string name;
  std::optional<std::string> value;  // nothing to unset
};
EnvironmentChange environment_change(const std::string& written);

// Runs `program` with `arguments` in `directory`, standard input empty,
// standard output (see OutputReader) and standard error captured, neither a
// terminal, and `environment_changes` ("NAME=value", or "NAME" to unset)
// applied.
ProgramResult run_program(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& directory,
                          const std::vector<std::string>& environment_changes = {},
                          OutputReader output_reader = OutputReader::kCaptured);

// The path of a program built with the tests (teldup, sortf, qsort, ...),
// given its name without the platform's suffix: the build directory comes
// from the environment variable TELDUP_BIN_DIR.
std::string built_program(const std::string& name);

}  // namespace teldup
