/*
 * An in-memory file system for tests. Each path maps to a shared Node holding bytes, permissions
 * and an inode number, so a link and every open handle share one node, and removing or renaming a
 * path leaves open handles working. Folders are only a set of names. Each counted operation passes
 * through perform(), which numbers it and can raise an injected errno as RunError, chosen either
 * by that number or by the path and operation.
 */
#include "platform/fake_file_system.h"

#include <algorithm>
#include <cerrno>

#include "errors/run_error.h"

namespace teldup {
namespace {

// Reads and writes go straight to the shared node's bytes, so every handle and link to it sees a
// write at once.
class FakeFile : public RandomAccessFile {
 public:
  FakeFile(FakeFileSystem* file_system, std::shared_ptr<FakeFileSystem::Node> node,
           std::string path, bool writable)
      : file_system_(file_system),
        node_(std::move(node)),
        path_(std::move(path)),
        writable_(writable) {}

  // With a 10-byte file, offset 8 and length 5 give count 2; offset 10 or more gives 0.
  size_t read_at(uint64_t offset, char* buffer, size_t length) override {
    file_system_->perform(FileOperation::kRead, path_);
    const std::string& bytes = node_->bytes;
    if (offset >= bytes.size()) return 0;
    const size_t count = std::min<uint64_t>(length, bytes.size() - offset);
    std::copy_n(bytes.data() + offset, count, buffer);
    return count;
  }

  // perform() runs before the mode check, so a write on a read-only handle still uses up an
  // operation number.
  void write_at(uint64_t offset, const char* data, size_t length) override {
    file_system_->perform(FileOperation::kWrite, path_);
    if (!writable_) throw RunError(ErrorNumber::kBadFileMode, path_ + ": opened for reading");
    std::string& bytes = node_->bytes;
    // Writing past the end pads the gap with NUL bytes: a 3-byte file written at offset 5 with
    // length 2 becomes 7 bytes, with bytes 3 and 4 zero.
    if (bytes.size() < offset + length) bytes.resize(offset + length, '\0');
    std::copy_n(data, length, bytes.begin() + offset);
  }

  // Not counted by perform(), so it can never be made to fail.
  uint64_t size() override { return node_->bytes.size(); }

  // Only counts an operation; the node lives on while anything holds it.
  void close() override { file_system_->perform(FileOperation::kClose, path_); }

 private:
  FakeFileSystem* file_system_;
  std::shared_ptr<FakeFileSystem::Node> node_;
  std::string path_;
  bool writable_;
};

class FakeMappedFile : public MappedFile {
 public:
  explicit FakeMappedFile(std::shared_ptr<const FakeFileSystem::Node> node)
      : node_(std::move(node)) {}
  std::string_view bytes() const override { return node_->bytes; }

 private:
  std::shared_ptr<const FakeFileSystem::Node> node_;
};

// "a/b/c" gives "a/b"; a name alone gives "", which the constructor registers as a folder.
std::string folder_part(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

}  // namespace

FakeFileSystem::FakeFileSystem() { folders_.insert(""); }

void FakeFileSystem::add_folder(const std::string& folder) { folders_.insert(folder); }

// Replaces any entry at `path` with a fresh node and inode; links to the old node keep the old
// one.
void FakeFileSystem::add_file(const std::string& path, const std::string& contents,
                              uint32_t permissions) {
  auto node = std::make_shared<Node>();
  node->bytes = contents;
  node->permissions = permissions;
  node->inode = next_inode_++;
  files_[path] = node;
}

// at() throws std::out_of_range when the target is missing.
void FakeFileSystem::add_link(const std::string& link, const std::string& target) {
  files_[link] = files_.at(target);
}

bool FakeFileSystem::exists(const std::string& path) const { return files_.count(path) != 0; }

std::string FakeFileSystem::contents(const std::string& path) const {
  auto found = files_.find(path);
  return found == files_.end() ? "" : found->second->bytes;
}

std::vector<std::string> FakeFileSystem::file_names() const {
  std::vector<std::string> names;
  for (const auto& entry : files_) names.push_back(entry.first);
  return names;
}

// Numbers start at 1: perform() increments the count before looking it up.
void FakeFileSystem::fail_operation(int operation_number, int errno_value) {
  failing_operations_[operation_number] = errno_value;
}

void FakeFileSystem::fail_on(const std::string& path, FileOperation operation, int errno_value) {
  failing_paths_[{path, operation}] = errno_value;
}

bool FakeFileSystem::folder_exists_for(const std::string& path) const {
  return folders_.count(folder_part(path)) != 0;
}

void FakeFileSystem::raise(int errno_value, FileOperation operation,
                           const std::string& path) const {
  // Also passes whether the path's folder exists.
  throw RunError(error_for_platform_failure(errno_value, operation, folder_exists_for(path)),
                 path + ": injected failure");
}

void FakeFileSystem::perform(FileOperation operation, const std::string& path) {
  // The count advances even when the operation then fails.
  ++operation_count_;
  auto by_number = failing_operations_.find(operation_count_);
  // A failure chosen by number is checked before one chosen by path and wins.
  if (by_number != failing_operations_.end()) raise(by_number->second, operation, path);
  auto by_path = failing_paths_.find({path, operation});
  if (by_path != failing_paths_.end()) raise(by_path->second, operation, path);
}

std::shared_ptr<FakeFileSystem::Node> FakeFileSystem::open_node(const std::string& path,
                                                                bool create, bool truncate) {
  // Order matters: injected failures first, then an empty name (ENOENT) or a folder (EISDIR), then
  // a missing folder, then a missing file.
  perform(FileOperation::kOpen, path);
  if (path.empty() || folders_.count(path) != 0)
    raise(path.empty() ? ENOENT : EISDIR, FileOperation::kOpen, path);
  if (!folder_exists_for(path)) raise(ENOENT, FileOperation::kOpen, path);
  auto found = files_.find(path);
  if (found == files_.end()) {
    if (!create) raise(ENOENT, FileOperation::kOpen, path);
    add_file(path, "", 0600);
    found = files_.find(path);
  } else if (truncate) {
    found->second->bytes.clear();
  }
  return found->second;
}

std::unique_ptr<RandomAccessFile> FakeFileSystem::open_for_reading(const std::string& path) {
  return std::make_unique<FakeFile>(this, open_node(path, false, false), path, false);
}

std::unique_ptr<MappedFile> FakeFileSystem::map_for_reading(const std::string& path) {
  // A copy: later writes to the file do not reach the mapped bytes.
  const std::shared_ptr<Node> node = open_node(path, false, false);
  return std::make_unique<FakeMappedFile>(std::make_shared<const Node>(*node));
}

std::unique_ptr<RandomAccessFile> FakeFileSystem::open_or_create(const std::string& path) {
  return std::make_unique<FakeFile>(this, open_node(path, true, false), path, true);
}

std::unique_ptr<RandomAccessFile> FakeFileSystem::create_or_truncate(const std::string& path) {
  return std::make_unique<FakeFile>(this, open_node(path, true, true), path, true);
}

std::unique_ptr<RandomAccessFile> FakeFileSystem::create_new(const std::string& path,
                                                             uint32_t permission_bits) {
  // A taken name returns nullptr before perform(), so it uses up no operation number; a new file
  // gets 0600 and then `permission_bits`.
  if (exists(path)) return nullptr;
  auto node = open_node(path, true, false);
  node->permissions = permission_bits;
  return std::make_unique<FakeFile>(this, node, path, true);
}

void FakeFileSystem::remove(const std::string& path) {
  perform(FileOperation::kRemove, path);
  // Erases only this path; other links and open handles keep the node.
  if (files_.erase(path) == 0) raise(ENOENT, FileOperation::kRemove, path);
}

void FakeFileSystem::rename(const std::string& from, const std::string& to) {
  // Counted against the destination, so fail_on() must name `to` to fail a rename.
  perform(FileOperation::kRename, to);
  auto found = files_.find(from);
  if (found == files_.end()) raise(ENOENT, FileOperation::kRename, from);
  if (!folder_exists_for(to)) raise(ENOENT, FileOperation::kRename, to);
  auto node = found->second;
  files_.erase(found);
  // Whatever `to` held is replaced; open handles to it keep their node.
  files_[to] = node;
}

// Not counted; a missing path raises as an open with ENOENT.
uint32_t FakeFileSystem::permission_bits(const std::string& path) {
  auto found = files_.find(path);
  if (found == files_.end()) raise(ENOENT, FileOperation::kOpen, path);
  return found->second->permissions;
}

std::optional<FileIdentity> FakeFileSystem::identity(const std::string& path) {
  auto found = files_.find(path);
  if (found == files_.end()) return std::nullopt;
  // The volume is always 1; links share the node's inode and so compare equal.
  return FileIdentity{1, found->second->inode};
}

}  // namespace teldup
