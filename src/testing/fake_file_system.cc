/*
 * Keeps an in-memory file system: names map to shared nodes holding bytes, kind, permissions,
 * inode and owner, and a separate set of folder names decides where files can be created or
 * opened. Opens, removes, renames and each read, write and close on an open file pass through
 * perform(), which numbers the operation and throws the failure a test set for that number or for
 * that path and operation. Open files and hard links share the node, so writes through one name
 * show through all of them, while map_for_reading() takes a copy. Symbolic links are nodes whose
 * bytes name the target and are followed up to 40 times.
 */
#include "testing/fake_file_system.h"

#include <algorithm>
#include <filesystem>

#include "errors/run_error.h"

namespace teldup {
namespace {

using Kind = NameEntry::Kind;

// Relative paths are resolved against this folder by absolute_normal().
constexpr char kCurrentFolder[] = "/board";
// Bounds the walk in name_at_end_of_links() so that a cycle of links ends.
constexpr int kMostLinksFollowed = 40;

class FakeFile : public RandomAccessFile {
 public:
  // Holds the node itself rather than its name, so it keeps working after the name is removed or
  // renamed, and its writes reach every hard link.
  FakeFile(FakeFileSystem* file_system, std::shared_ptr<FakeFileSystem::Node> node,
           std::string path, bool writable)
      : file_system_(file_system),
        node_(std::move(node)),
        path_(std::move(path)),
        writable_(writable) {}

  size_t read_at(uint64_t offset, char* buffer, size_t length) override {
    // Counted before any check, so a test can fail the read by its operation number.
    file_system_->perform(FileOperation::kRead, path_);
    const std::string& bytes = node_->bytes;
    // Reading at or past the end returns 0; otherwise the count is clipped to what remains: 10
    // bytes, offset 8, length 5 reads 2.
    if (offset >= bytes.size()) return 0;
    const size_t count = std::min<uint64_t>(length, bytes.size() - offset);
    std::copy_n(bytes.data() + offset, count, buffer);
    return count;
  }

  void write_at(uint64_t offset, const char* data, size_t length) override {
    file_system_->perform(FileOperation::kWrite, path_);
    // The operation is counted even when the file was opened only for reading and the write is
    // refused.
    if (!writable_) throw RunError(ErrorNumber::kBadFileMode, path_ + ": opened for reading");
    std::string& bytes = node_->bytes;
    // Writing past the end fills the gap with zero bytes: a 4-byte file given 2 bytes at offset 6
    // becomes 8 bytes, with bytes 4 and 5 zero.
    if (bytes.size() < offset + length) bytes.resize(offset + length, '\0');
    std::copy_n(data, length, bytes.begin() + offset);
  }

  // Does not count as an operation, so it never fails.
  uint64_t size() override { return node_->bytes.size(); }

  void close() override { file_system_->perform(FileOperation::kClose, path_); }

  const std::string& path() const override { return path_; }

 private:
  FakeFileSystem* file_system_;
  std::shared_ptr<FakeFileSystem::Node> node_;
  std::string path_;
  bool writable_;
};

class FakeMappedFile : public MappedFile {
 public:
  // Holds a const node of its own, so the bytes stay as they were when mapped.
  explicit FakeMappedFile(std::shared_ptr<const FakeFileSystem::Node> node)
      : node_(std::move(node)) {}
  std::string_view bytes() const override { return node_->bytes; }

 private:
  std::shared_ptr<const FakeFileSystem::Node> node_;
};

// The fake's words for why an operation failed: the condition's name.
std::string reason_for(ErrorNumber failure) {
  switch (failure) {
    case ErrorNumber::kFileNotFound:
      return "File not found";
    case ErrorNumber::kPathNotFound:
      return "Path not found";
    case ErrorNumber::kPathFileAccessError:
      return "Path/File access error";
    case ErrorNumber::kPermissionDenied:
      return "Permission denied";
    case ErrorNumber::kDiskFull:
      return "Disk full";
    case ErrorNumber::kDeviceIoError:
      return "Device I/O error";
    case ErrorNumber::kTooManyFiles:
      return "Too many files";
    default:
      // Any other number shows as "error" followed by its value.
      return "error " + std::to_string(static_cast<int>(failure));
  }
}

std::string folder_part(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  // The text before the last slash: "logs/a.txt" gives "logs", and a bare name gives "", the
  // folder the constructor adds.
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string absolute_normal(const std::string& path) {
  std::filesystem::path full(path);
  // A relative path is joined to /board and normalized, so "../x" becomes "/x".
  if (full.is_relative()) full = std::filesystem::path(kCurrentFolder) / full;
  return full.lexically_normal().string();
}

}  // namespace

// The empty folder stands for the current directory, so bare names always have a folder.
FakeFileSystem::FakeFileSystem() { folders_.insert(""); }

void FakeFileSystem::add_folder(const std::string& folder) { folders_.insert(folder); }

std::shared_ptr<FakeFileSystem::Node> FakeFileSystem::add_node(const std::string& path, Node node) {
  // Inodes count up from 1 and are never reused; a path that already had a node now leads to the
  // new one.
  node.inode = next_inode_++;
  auto added = std::make_shared<Node>(std::move(node));
  files_[path] = added;
  return added;
}

void FakeFileSystem::add_file(const std::string& path, const std::string& contents,
                              uint32_t permissions) {
  Node node;
  node.bytes = contents;
  node.permissions = permissions;
  add_node(path, std::move(node));
}

void FakeFileSystem::add_link(const std::string& link, const std::string& target) {
  // Both names share one node and inode; a missing target makes at() throw std::out_of_range.
  files_[link] = files_.at(target);
}

void FakeFileSystem::add_symbolic_link(const std::string& link, const std::string& target) {
  Node node;
  node.kind = Kind::kSymbolicLink;
  // The target name is kept in bytes; name_at_end_of_links() reads it from there.
  node.bytes = target;
  add_node(link, std::move(node));
}

void FakeFileSystem::add_special_file(const std::string& path) {
  Node node;
  node.kind = Kind::kOther;
  add_node(path, std::move(node));
}

void FakeFileSystem::give_to_other_user(const std::string& path) {
  // Hard links share the node, so every name of the file changes owner.
  files_.at(path)->owned_by_user = false;
}

// Only files count; a folder added with add_folder() is not reported here.
bool FakeFileSystem::exists(const std::string& path) const { return files_.count(path) != 0; }

std::string FakeFileSystem::contents(const std::string& path) const {
  auto found = files_.find(path);
  return found == files_.end() ? "" : found->second->bytes;
}

uint32_t FakeFileSystem::permissions(const std::string& path) const {
  auto found = files_.find(path);
  return found == files_.end() ? 0 : found->second->permissions;
}

std::vector<std::string> FakeFileSystem::file_names() const {
  std::vector<std::string> names;
  // The map is ordered, so the names come back sorted.
  for (const auto& entry : files_) names.push_back(entry.first);
  return names;
}

void FakeFileSystem::fail_operation(int operation_number, ErrorNumber failure) {
  // A second call for the same number replaces the first failure.
  failing_operations_[operation_number] = failure;
}

void FakeFileSystem::fail_on(const std::string& path, FileOperation operation,
                             ErrorNumber failure) {
  failing_paths_[{path, operation}] = failure;
}

bool FakeFileSystem::folder_exists_for(const std::string& path) const {
  return folders_.count(folder_part(path)) != 0;
}

void FakeFileSystem::raise(ErrorNumber failure, FileOperation operation,
                           const std::string& path) const {
  throw RunError(failure, FileFailure{operation, path, reason_for(failure)});
}

void FakeFileSystem::raise_missing(FileOperation operation, const std::string& path) const {
  raise(folder_exists_for(path) ? ErrorNumber::kFileNotFound : ErrorNumber::kPathNotFound,
        operation, path);
}

void FakeFileSystem::perform(FileOperation operation, const std::string& path) {
  // Counted before the checks, so an operation that fails still takes its number; a failure set by
  // number is checked before one set on the path.
  ++operation_count_;
  auto by_number = failing_operations_.find(operation_count_);
  if (by_number != failing_operations_.end()) raise(by_number->second, operation, path);
  auto by_path = failing_paths_.find({path, operation});
  if (by_path != failing_paths_.end()) raise(by_path->second, operation, path);
}

void FakeFileSystem::count_open(const std::string& path) {
  // Counted first, so injected failures come before the existence checks.
  perform(FileOperation::kOpen, path);
  // An empty name has the folder part "", which always exists, so it fails as File not found.
  if (path.empty()) raise_missing(FileOperation::kOpen, path);
  if (folders_.count(path) != 0)
    raise(ErrorNumber::kPathFileAccessError, FileOperation::kOpen, path);
  if (!folder_exists_for(path)) raise_missing(FileOperation::kOpen, path);
}

std::string FakeFileSystem::name_at_end_of_links(const std::string& path) const {
  std::string name = path;
  // After 40 hops the walk stops wherever it is; in a cycle that is a link, which followed() then
  // treats as no node.
  for (int links = 0; links < kMostLinksFollowed; ++links) {
    auto found = files_.find(name);
    if (found == files_.end() || found->second->kind != Kind::kSymbolicLink) break;
    name = found->second->bytes;
  }
  return name;
}

std::shared_ptr<FakeFileSystem::Node> FakeFileSystem::followed(const std::string& path) const {
  auto found = files_.find(name_at_end_of_links(path));
  // A dangling link ends at a missing name and a cycle at a link; both give nullptr.
  if (found == files_.end() || found->second->kind == Kind::kSymbolicLink) return nullptr;
  return found->second;
}

std::shared_ptr<FakeFileSystem::Node> FakeFileSystem::open_regular(const std::string& path,
                                                                   bool follow_links) {
  count_open(path);
  // Looked up without following, so a dangling link passes this check and fails below as missing.
  auto found = files_.find(path);
  if (found == files_.end()) raise_missing(FileOperation::kOpen, path);
  std::shared_ptr<Node> node = found->second;
  if (node->kind == Kind::kSymbolicLink) {
    // Without following, a link is refused as an access error rather than opened.
    if (!follow_links) raise(ErrorNumber::kPathFileAccessError, FileOperation::kOpen, path);
    node = followed(path);
    if (!node) raise_missing(FileOperation::kOpen, path);
  }
  // A special file, or a link that leads to one, is handed to refuse_as_not_regular().
  if (node->kind != Kind::kRegularFile) refuse_as_not_regular(path);
  return node;
}

std::unique_ptr<RandomAccessFile> FakeFileSystem::open_for_reading(const std::string& path) {
  return std::make_unique<FakeFile>(this, open_regular(path, true), path, false);
}

std::unique_ptr<MappedFile> FakeFileSystem::map_for_reading(const std::string& path) {
  // A copy: later writes to the file do not reach the mapped bytes.
  return std::make_unique<FakeMappedFile>(std::make_shared<const Node>(*open_regular(path, true)));
}

std::unique_ptr<RandomAccessFile> FakeFileSystem::open_existing_for_writing(
    const std::string& path) {
  // Does not follow links, so opening a symbolic link for writing is refused.
  return std::make_unique<FakeFile>(this, open_regular(path, false), path, true);
}

std::unique_ptr<RandomAccessFile> FakeFileSystem::create_or_truncate(const std::string& path) {
  count_open(path);
  // Follows links, so truncating through a link empties its target; a dangling link is replaced at
  // this path by a new empty node with owner-only permissions.
  std::shared_ptr<Node> node = followed(path);
  if (node) {
    node->bytes.clear();
  } else {
    node = add_node(path, Node{});
  }
  return std::make_unique<FakeFile>(this, node, path, true);
}

std::unique_ptr<RandomAccessFile> FakeFileSystem::create_new(const std::string& path,
                                                             AccessRights access_rights) {
  // A taken name, a dangling link included, returns nullptr without counting an operation.
  if (exists(path) || folders_.count(path) != 0) return nullptr;
  count_open(path);
  Node node;
  node.permissions = access_rights;
  return std::make_unique<FakeFile>(this, add_node(path, std::move(node)), path, true);
}

void FakeFileSystem::remove(const std::string& path) {
  perform(FileOperation::kRemove, path);
  if (folders_.count(path) != 0)
    raise(ErrorNumber::kPathFileAccessError, FileOperation::kRemove, path);
  // Removes only this name; other hard links and open files keep the node.
  if (files_.erase(path) == 0) raise_missing(FileOperation::kRemove, path);
}

void FakeFileSystem::rename(const std::string& from, const std::string& to) {
  // Counted under the destination name, so a rename is failed by path with fail_on() on `to`.
  perform(FileOperation::kRename, to);
  auto found = files_.find(from);
  if (found == files_.end()) raise_missing(FileOperation::kRename, from);
  // The source is checked first, then the destination's folder; an existing file at `to` is
  // replaced.
  if (!folder_exists_for(to)) raise_missing(FileOperation::kRename, to);
  if (folders_.count(to) != 0) raise(ErrorNumber::kPathFileAccessError, FileOperation::kRename, to);
  auto node = found->second;
  files_.erase(found);
  // The node moves as it is, keeping its inode and bytes.
  files_[to] = node;
}

AccessRights FakeFileSystem::access_rights(const std::string& path) {
  // Follows links and does not count as an operation.
  std::shared_ptr<Node> node = followed(path);
  if (!node) raise_missing(FileOperation::kOpen, path);
  return node->permissions;
}

void FakeFileSystem::restrict_to_owner(const std::string& path) {
  // Counts as an open and does not follow links, so a symbolic link is refused.
  open_regular(path, false)->permissions = kOwnerOnly;
}

NameEntry FakeFileSystem::entry(const std::string& path) {
  // Folders report permissions 0; links are not followed, so a link reports its own kind.
  if (folders_.count(path) != 0) return NameEntry{Kind::kFolder, 0, true};
  auto found = files_.find(path);
  // A missing name gives a default-constructed entry.
  if (found == files_.end()) return NameEntry{};
  const Node& node = *found->second;
  return NameEntry{node.kind, node.permissions, node.owned_by_user};
}

std::optional<FileIdentity> FakeFileSystem::identity(const std::string& path) {
  std::shared_ptr<Node> node = followed(path);
  if (!node) return std::nullopt;
  // Every node reports device 1, so the inode alone tells files apart and hard links compare
  // equal.
  return FileIdentity{1, node->inode};
}

std::string FakeFileSystem::resolved_path(const std::string& path) {
  // Links are followed by name only, so a dangling link still resolves to its target's path.
  return absolute_normal(name_at_end_of_links(path));
}

}  // namespace teldup
