/*
 * Implements the file system interface on POSIX calls. Opens go through open_descriptor, which
 * retries on EINTR and adds non-blocking, close-on-exec flags; the descriptor is then owned by a
 * PosixFile that closes it when destroyed. A failing call becomes a RunError through
 * raise_platform_failure, which stats the path's folder to choose the error number. Readers accept
 * regular files only, and a mapping stays valid after its descriptor closes. resolved_path follows
 * links by hand when realpath cannot resolve a name that does not exist yet.
 */
#include "platform/posix_file_system.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "errors/run_error.h"
#include "platform/path_rules.h"
#include "platform/posix_error.h"

namespace teldup {
namespace {

// Opens never wait: a pipe or a device with nobody at the other end would
// otherwise hold the program where no break can reach it.
constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
// Links followed one after another before a name counts as unresolvable,
// as the kernel itself counts them.
constexpr int kMostLinksFollowed = 40;

// The folder of `path`; "." for a name alone.
std::string folder_part(const std::string& path) {
  std::string folder = path_rules::folder_of(path);
  return folder.empty() ? "." : folder;
}

// True only when the folder can be stat'ed and is a folder; a failing stat counts as absent, which
// turns ENOENT into path not found.
bool folder_of_path_exists(const std::string& path) {
  struct stat info;
  return ::stat(folder_part(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

[[noreturn]] void raise_platform_failure(int errno_value, FileOperation operation,
                                         const std::string& path) {
  // The errno argument was evaluated by the caller before this stat runs, so the stat changing
  // errno does not alter what is reported.
  const ErrorNumber number =
      error_number_for_errno(errno_value, operation, folder_of_path_exists(path));
  // The message text comes from the original errno, not from the mapped number.
  throw RunError(number, FileFailure{operation, path, std::strerror(errno_value)});
}

class PosixFile : public RandomAccessFile {
 public:
  PosixFile(int descriptor, std::string path) : descriptor_(descriptor), path_(std::move(path)) {}
  // A descriptor of -1 marks one already given up by close(), so it is never closed twice.
  ~PosixFile() override {
    if (descriptor_ >= 0) ::close(descriptor_);
  }

  // Reads until `length` bytes are in or end of file, retrying on EINTR. The result is short only
  // at end of file: asking for 100 bytes at offset 950 of a 1000-byte file returns 50.
  size_t read_at(uint64_t offset, char* buffer, size_t length) override {
    size_t done = 0;
    while (done < length) {
      const ssize_t got = ::pread(descriptor_, buffer + done, length - done, offset + done);
      if (got < 0) {
        if (errno == EINTR) continue;
        raise_platform_failure(errno, FileOperation::kRead, path_);
      }
      if (got == 0) break;
      done += static_cast<size_t>(got);
    }
    return done;
  }

  void write_at(uint64_t offset, const char* data, size_t length) override {
    size_t done = 0;
    while (done < length) {
      // pwrite may take fewer bytes than asked; the loop resumes at the advanced offset with the
      // remainder.
      const ssize_t put = ::pwrite(descriptor_, data + done, length - done, offset + done);
      if (put < 0) {
        if (errno == EINTR) continue;
        raise_platform_failure(errno, FileOperation::kWrite, path_);
      }
      // A write that makes no progress would loop forever; the disk is full.
      if (put == 0) raise_platform_failure(ENOSPC, FileOperation::kWrite, path_);
      done += static_cast<size_t>(put);
    }
  }

  uint64_t size() override {
    struct stat info;
    // fstat works on the open descriptor, so the size is that of the file opened even if its name
    // now points elsewhere.
    if (::fstat(descriptor_, &info) != 0)
      raise_platform_failure(errno, FileOperation::kRead, path_);
    return static_cast<uint64_t>(info.st_size);
  }

  void close() override {
    const int descriptor = descriptor_;
    // The descriptor is given up before close() runs, so neither a throw below nor the destructor
    // closes it again. EINTR from close() counts as success.
    descriptor_ = -1;
    if (::close(descriptor) != 0 && errno != EINTR) {
      raise_platform_failure(errno, FileOperation::kClose, path_);
    }
  }

  const std::string& path() const override { return path_; }

  int descriptor() const { return descriptor_; }

 private:
  int descriptor_;
  std::string path_;
};

class PosixMappedFile : public MappedFile {
 public:
  PosixMappedFile(void* address, size_t size) : address_(address), size_(size) {}
  ~PosixMappedFile() override {
    // A size of 0 marks the empty case built with a null address, which has nothing to unmap.
    if (size_ > 0) ::munmap(address_, size_);
  }
  std::string_view bytes() const override { return {static_cast<const char*>(address_), size_}; }

 private:
  void* address_;
  size_t size_;
};

int open_descriptor(const std::string& path, int flags, mode_t mode) {
  int descriptor;
  do {
    // kOpenFlags joins every open; any failure other than EINTR returns -1 with errno left set for
    // the caller.
    descriptor = ::open(path.c_str(), flags | kOpenFlags, mode);
  } while (descriptor < 0 && errno == EINTR);
  return descriptor;
}

std::unique_ptr<PosixFile> open_file(const std::string& path, int flags, mode_t mode) {
  // Unlike open_regular_file, this accepts whatever kind of object the name opens.
  const int descriptor = open_descriptor(path, flags, mode);
  if (descriptor < 0) raise_platform_failure(errno, FileOperation::kOpen, path);
  return std::make_unique<PosixFile>(descriptor, path);
}

bool is_regular_file(int descriptor) {
  struct stat info;
  return ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
}

// Opens `path` and keeps it open only when it is a regular file.
std::unique_ptr<PosixFile> open_regular_file(const std::string& path, int flags) {
  const int descriptor = open_descriptor(path, flags, 0);
  if (descriptor < 0) raise_platform_failure(errno, FileOperation::kOpen, path);
  // The descriptor is wrapped before the check, so it is closed however this function is left.
  auto file = std::make_unique<PosixFile>(descriptor, path);
  // The check uses the opened descriptor rather than the name, so it tests the very object that
  // was opened.
  if (!is_regular_file(descriptor)) refuse_as_not_regular(path);
  return file;
}

// Fed with the mode from lstat, so a link reports as a link rather than as what it leads to.
NameEntry::Kind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return NameEntry::Kind::kRegularFile;
  if (S_ISLNK(mode)) return NameEntry::Kind::kSymbolicLink;
  if (S_ISDIR(mode)) return NameEntry::Kind::kFolder;
  return NameEntry::Kind::kOther;
}

std::string absolute(const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  // current_path() can throw; resolved_path catches that.
  return (std::filesystem::current_path() / path).string();
}

// The target of the symbolic link at `path`, as a path usable from here; or
// nothing when `path` is not a link.
std::optional<std::string> link_target(const std::string& path) {
  std::string target(PATH_MAX, '\0');
  const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
  // readlink fails when `path` is not a link. A target that fills the whole buffer may be cut off,
  // so it is rejected as well.
  if (length < 0 || static_cast<size_t>(length) >= target.size()) return std::nullopt;
  target.resize(static_cast<size_t>(length));
  if (target.front() == '/') return target;
  // A relative target counts from the link's folder: link "d/l" with target "../x" gives "d/../x",
  // which resolved_path then normalizes.
  return folder_part(path) + "/" + target;
}

std::optional<std::string> real_path(const std::string& path) {
  char resolved[PATH_MAX];
  // realpath resolves every link and fails when any part of the name is missing.
  if (::realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
  return std::string(resolved);
}

}  // namespace

std::unique_ptr<RandomAccessFile> PosixFileSystem::open_for_reading(const std::string& path) {
  return open_regular_file(path, O_RDONLY);
}

std::unique_ptr<MappedFile> PosixFileSystem::map_for_reading(const std::string& path) {
  // The opened file lives until the function returns, so its descriptor stays valid for the mmap
  // call.
  const std::unique_ptr<PosixFile> file = open_regular_file(path, O_RDONLY);
  const size_t size = static_cast<size_t>(file->size());
  // mmap refuses a length of zero, so an empty file gets a mapping with no address and no bytes.
  if (size == 0) return std::make_unique<PosixMappedFile>(nullptr, 0);
  // The mapping outlives the descriptor, which is closed on the way out.
  void* address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file->descriptor(), 0);
  if (address == MAP_FAILED) raise_platform_failure(errno, FileOperation::kOpen, path);
  return std::make_unique<PosixMappedFile>(address, size);
}

std::unique_ptr<RandomAccessFile> PosixFileSystem::open_existing_for_writing(
    const std::string& path) {
  // O_NOFOLLOW makes the open fail when the last part of the name is a link.
  return open_regular_file(path, O_RDWR | O_NOFOLLOW);
}

std::unique_ptr<RandomAccessFile> PosixFileSystem::create_or_truncate(const std::string& path) {
  // Creates the file with owner-only bits when it is absent; otherwise it empties the existing
  // file.
  return open_file(path, O_RDWR | O_CREAT | O_TRUNC, kOwnerOnly);
}

std::unique_ptr<RandomAccessFile> PosixFileSystem::create_new(const std::string& path,
                                                              AccessRights access_rights) {
  // O_EXCL never follows a link: a link under the name, even one that leads
  // nowhere, counts as the name being taken.
  const int descriptor = open_descriptor(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, kOwnerOnly);
  if (descriptor < 0) {
    // A taken name is not an error: the caller gets null and can choose another name.
    if (errno == EEXIST) return nullptr;
    raise_platform_failure(errno, FileOperation::kOpen, path);
  }
  auto file = std::make_unique<PosixFile>(descriptor, path);
  // Set the bits explicitly: the creation mode is narrowed by the umask.
  if (::fchmod(descriptor, access_rights) != 0) {
    // errno is saved before reset() and unlink() can overwrite it.
    const int failure = errno;
    // Closing and removing the half-made file means a failed create leaves nothing behind.
    file.reset();
    ::unlink(path.c_str());
    raise_platform_failure(failure, FileOperation::kOpen, path);
  }
  return file;
}

void PosixFileSystem::remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0) raise_platform_failure(errno, FileOperation::kRemove, path);
}

void PosixFileSystem::rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    // The failure is reported against the destination name.
    raise_platform_failure(errno, FileOperation::kRename, to);
  }
}

AccessRights PosixFileSystem::access_rights(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) raise_platform_failure(errno, FileOperation::kOpen, path);
  // Keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
  return static_cast<uint32_t>(info.st_mode & 07777);
}

void PosixFileSystem::restrict_to_owner(const std::string& path) {
  // The bits are changed through the opened descriptor, so the file checked as regular is the one
  // changed; O_NOFOLLOW refuses a link.
  const std::unique_ptr<PosixFile> file = open_regular_file(path, O_RDONLY | O_NOFOLLOW);
  if (::fchmod(file->descriptor(), kOwnerOnly) != 0) {
    raise_platform_failure(errno, FileOperation::kWrite, path);
  }
}

NameEntry PosixFileSystem::entry(const std::string& path) {
  struct stat info;
  // A name that cannot be lstat'ed yields a default entry instead of an error.
  if (::lstat(path.c_str(), &info) != 0) return NameEntry{};
  NameEntry entry;
  entry.kind = kind_of(info.st_mode);
  entry.access_rights = static_cast<uint32_t>(info.st_mode & 07777);
  // Ownership is compared with the effective user id.
  entry.owned_by_user = info.st_uid == ::geteuid();
  return entry;
}

std::optional<FileIdentity> PosixFileSystem::identity(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  // The device and inode pair names one file however it is reached, so two paths to the same file
  // give equal identities.
  return FileIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

// An existing name resolves through realpath. Otherwise links are followed up to 40 times, the
// result is normalized, and its folder is resolved with the last part appended. Example: "/tmp/l"
// linking to the absent "new" gives the resolved /tmp plus "/new". Any exception returns the input
// unchanged.
std::string PosixFileSystem::resolved_path(const std::string& path) {
  try {
    std::string name = absolute(path);
    if (auto existing = real_path(name)) return *existing;
    // A link that leads to a name that does not exist yet leads there.
    for (int followed = 0; followed < kMostLinksFollowed; ++followed) {
      const std::optional<std::string> target = link_target(name);
      if (!target) break;
      name = *target;
    }
    const std::filesystem::path normal = std::filesystem::path(name).lexically_normal();
    const std::string last = normal.filename().string();
    const std::optional<std::string> folder = real_path(normal.parent_path().string());
    // If the folder cannot be resolved either, or the path ends in a separator, the normalized
    // text is returned as it stands.
    if (!folder || last.empty()) return normal.string();
    return (std::filesystem::path(*folder) / last).string();
  } catch (const std::exception&) {
    return path;
  }
}

}  // namespace teldup
