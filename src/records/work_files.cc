/*
 * Makes a work file by first deleting whatever has that name and then creating it exclusively for
 * its owner. A null result from create_new means the name was taken in between, and is raised as
 * kPathFileAccessError.
 */
#include "records/work_files.h"

#include "errors/run_error.h"

namespace teldup {

std::unique_ptr<RandomAccessFile> create_work_file(FileSystem& files, const std::string& name) {
  remove_if_present(files, name);
  std::unique_ptr<RandomAccessFile> file = files.create_new(name, kOwnerOnly);
  if (!file) {
    throw RunError(ErrorNumber::kPathFileAccessError,
                   FileFailure{FileOperation::kOpen, name, "another file took its name meanwhile"});
  }
  return file;
}

void remove_if_present(FileSystem& files, const std::string& name) {
  if (files.entry(name).kind != NameEntry::Kind::kNothing) files.remove(name);
}

}  // namespace teldup
