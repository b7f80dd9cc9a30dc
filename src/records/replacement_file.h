#pragma once

#include <memory>
#include <string>

#include "platform/file_system.h"

namespace teldup {

// The new version of an output file (the listing or the report), made beside
// the configured name and put in its place only when it is complete, so that
// after any run the name holds either the earlier file, whole, or the new
// one, whole.
//
// The new file is created exclusively in the folder of the configured name,
// under a name of its own. It takes the permission bits of the regular file
// it replaces when that file belongs to the user running the program, and is
// readable and writable by its owner only otherwise (no file, a symbolic
// link, another user's file). A symbolic link under the configured name is
// replaced, never followed.
class ReplacementFile {
 public:
  // Whether `path` is a name that the new file for `configured_name` takes.
  static bool is_new_name_for(const std::string& path, const std::string& configured_name);

  // Raises the RunError of check_file_name() for a configured name that is
  // not a usable file name, RunError 75 when it stands for a folder or for
  // anything else that is neither a regular file nor a symbolic link, and
  // the platform's error when the new file cannot be created (76 for a
  // missing folder, 75 for a folder that cannot be written).
  ReplacementFile(FileSystem& files, std::string configured_name);
  // Removes the new file unless it has replaced the configured name.
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // The new file, open for writing; called once.
  std::unique_ptr<RandomAccessFile> take_file() { return std::move(file_); }

  // Renames the new file, written and closed, over the configured name.
  // Raises RunError when the rename fails; the new file is then removed.
  void replace_configured_file();

 private:
  // The new file is named by the configured name, this and a number.
  static constexpr char kNewNameSuffix[] = ".writing";

  FileSystem& files_;
  std::string configured_name_;
  std::string new_name_;
  std::unique_ptr<RandomAccessFile> file_;
  bool replaced_ = false;
};

}  // namespace teldup
