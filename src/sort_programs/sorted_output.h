#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/break_signal.h"
#include "platform/file_system.h"
#include "platform/numbered_files.h"
#include "sort_programs/line_order.h"
#include "sort_programs/line_table.h"

namespace teldup {

// Every line of a sort's output, and of its runs on disk, ends so.
constexpr char kLineEnd[] = "\r\n";
constexpr size_t kLineEndLength = 2;

// The temporary files of one sort, all beside its output so that renaming
// one over the output stays within one folder. Every file still held when
// the object goes away (a failure, a stop) is removed.
class TemporaryFiles {
 public:
  TemporaryFiles(FileSystem& files, std::string output_path)
      : files_(files), output_path_(std::move(output_path)) {}
  ~TemporaryFiles();
  TemporaryFiles(const TemporaryFiles&) = delete;
  TemporaryFiles& operator=(const TemporaryFiles&) = delete;

  // A new file under the first free name of the form "<output>.sorting<n>",
  // created with `access_rights`. Raises RunError when none can be made.
  NewFile create(AccessRights access_rights);

  // Removes a file made by create(), after it has been closed.
  void remove(const std::string& path);

  // Renames a file made by create(), after it has been closed, over the
  // output; it is then no longer temporary.
  void rename_over_output(const std::string& path);

 private:
  FileSystem& files_;
  std::string output_path_;
  std::vector<std::string> held_;
  int last_number_ = 0;
};

// Writes the lines in `order` to `file` from its start, each ending in
// CR LF. Both threads gather blocks of lines and write each at its place.
// Raises RunError when a write fails, and BreakRequested between two
// blocks once `break_signal` asks for a stop.
void write_sorted_lines(RandomAccessFile& file, const LineTable& lines, const LineOrder& order,
                        const BreakSignal& break_signal);

}  // namespace teldup
