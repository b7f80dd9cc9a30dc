#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "errors/error_number.h"
#include "errors/file_operation.h"
#include "platform/file_system.h"

namespace teldup {

// An in-memory file system for tests. Paths are plain strings; a path's
// folder part (up to the last '/') must have been added with add_folder(),
// except for paths without a folder part, which live in the current
// directory, "/board". Every open, read, write, close, remove and rename
// counts as one operation, and any of them can be made to fail with a chosen
// error number, as a failure the platform reports.
class FakeFileSystem : public FileSystem {
 public:
  FakeFileSystem();

  // Set-up and inspection.
  void add_folder(const std::string& folder);
  void add_file(const std::string& path, const std::string& contents, uint32_t permissions = 0644);
  // Makes `link` a second name of the existing file `target` (a hard link).
  void add_link(const std::string& link, const std::string& target);
  // Puts a symbolic link at `link` that leads to `target`, which need not
  // exist.
  void add_symbolic_link(const std::string& link, const std::string& target);
  // Puts something at `path` that is neither a file nor a folder (a pipe or
  // a device).
  void add_special_file(const std::string& path);
  // Makes the file at `path` belong to another user.
  void give_to_other_user(const std::string& path);
  bool exists(const std::string& path) const;
  std::string contents(const std::string& path) const;  // "" when missing
  uint32_t permissions(const std::string& path) const;  // 0 when missing
  std::vector<std::string> file_names() const;

  // Fault injection. The operation with the given number (counted from 1 in
  // the order performed) fails with `failure`.
  void fail_operation(int operation_number, ErrorNumber failure);
  // Every `operation` on `path` fails with `failure`.
  void fail_on(const std::string& path, FileOperation operation, ErrorNumber failure);
  // How many operations have been performed so far.
  int operation_count() const { return operation_count_; }

  std::unique_ptr<RandomAccessFile> open_for_reading(const std::string& path) override;
  // Counts as one open; the mapping keeps the bytes the file held then.
  std::unique_ptr<MappedFile> map_for_reading(const std::string& path) override;
  std::unique_ptr<RandomAccessFile> open_existing_for_writing(const std::string& path) override;
  std::unique_ptr<RandomAccessFile> create_or_truncate(const std::string& path) override;
  std::unique_ptr<RandomAccessFile> create_new(const std::string& path,
                                               AccessRights access_rights) override;
  void remove(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  AccessRights access_rights(const std::string& path) override;
  void restrict_to_owner(const std::string& path) override;
  NameEntry entry(const std::string& path) override;
  std::optional<FileIdentity> identity(const std::string& path) override;
  std::string resolved_path(const std::string& path) override;

  struct Node {
    NameEntry::Kind kind = NameEntry::Kind::kRegularFile;
    std::string bytes;  // a file's contents, or a symbolic link's target
    uint32_t permissions = kOwnerOnly;
    uint64_t inode = 0;
    bool owned_by_user = true;
  };

  // Counts one operation and raises when it is set to fail. Used by the
  // fake's open files too.
  void perform(FileOperation operation, const std::string& path);

 private:
  bool folder_exists_for(const std::string& path) const;
  [[noreturn]] void raise(ErrorNumber failure, FileOperation operation,
                          const std::string& path) const;
  // A missing file, or a missing folder on the way to it.
  [[noreturn]] void raise_missing(FileOperation operation, const std::string& path) const;
  // Counts an open of `path` and raises where no file can be opened under
  // it: an empty name, a folder, or a name whose folder is missing.
  void count_open(const std::string& path);
  // The name reached from `path` by following symbolic links, as far as
  // there are any, 40 at most.
  std::string name_at_end_of_links(const std::string& path) const;
  // The node a name leads to, symbolic links followed; nullptr when none.
  std::shared_ptr<Node> followed(const std::string& path) const;
  std::shared_ptr<Node> open_regular(const std::string& path, bool follow_links);
  std::shared_ptr<Node> add_node(const std::string& path, Node node);

  std::map<std::string, std::shared_ptr<Node>> files_;
  std::set<std::string> folders_;
  std::map<int, ErrorNumber> failing_operations_;
  std::map<std::pair<std::string, FileOperation>, ErrorNumber> failing_paths_;
  int operation_count_ = 0;
  uint64_t next_inode_ = 1;
};

}  // namespace teldup
