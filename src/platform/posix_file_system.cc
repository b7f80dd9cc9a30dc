#include "platform/posix_file_system.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "errors/platform_error.h"
#include "errors/run_error.h"

namespace teldup {
namespace {

constexpr mode_t kOwnerOnly = 0600;

bool folder_of_path_exists(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  if (folder.empty()) folder = "/";
  struct stat info;
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

[[noreturn]] void raise_platform_failure(int errno_value, FileOperation operation,
                                         const std::string& path) {
  const ErrorNumber number =
      error_for_platform_failure(errno_value, operation, folder_of_path_exists(path));
  throw RunError(number, path + ": " + std::strerror(errno_value));
}

class PosixFile : public RandomAccessFile {
 public:
  PosixFile(int descriptor, std::string path) : descriptor_(descriptor), path_(std::move(path)) {}
  ~PosixFile() override {
    if (descriptor_ >= 0) ::close(descriptor_);
  }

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
    if (::fstat(descriptor_, &info) != 0)
      raise_platform_failure(errno, FileOperation::kRead, path_);
    return static_cast<uint64_t>(info.st_size);
  }

  void close() override {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0 && errno != EINTR) {
      raise_platform_failure(errno, FileOperation::kClose, path_);
    }
  }

 private:
  int descriptor_;
  std::string path_;
};

class PosixMappedFile : public MappedFile {
 public:
  PosixMappedFile(void* address, size_t size) : address_(address), size_(size) {}
  ~PosixMappedFile() override {
    if (size_ > 0) ::munmap(address_, size_);
  }
  std::string_view bytes() const override { return {static_cast<const char*>(address_), size_}; }

 private:
  void* address_;
  size_t size_;
};

// Closes a descriptor when it goes out of scope.
struct ScopedDescriptor {
  int descriptor;
  ~ScopedDescriptor() { ::close(descriptor); }
};

std::unique_ptr<RandomAccessFile> open_file(const std::string& path, int flags, mode_t mode) {
  int descriptor;
  do {
    descriptor = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) raise_platform_failure(errno, FileOperation::kOpen, path);
  return std::make_unique<PosixFile>(descriptor, path);
}

}  // namespace

std::unique_ptr<RandomAccessFile> PosixFileSystem::open_for_reading(const std::string& path) {
  auto file = open_file(path, O_RDONLY, 0);
  // A folder opens for reading on POSIX but can never be read as a file.
  struct stat info;
  if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    raise_platform_failure(EISDIR, FileOperation::kOpen, path);
  }
  return file;
}

std::unique_ptr<MappedFile> PosixFileSystem::map_for_reading(const std::string& path) {
  int descriptor;
  // Without blocking: opening a FIFO for reading would wait for a writer.
  do {
    descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) raise_platform_failure(errno, FileOperation::kOpen, path);
  const ScopedDescriptor closing{descriptor};
  struct stat info;
  if (::fstat(descriptor, &info) != 0) raise_platform_failure(errno, FileOperation::kOpen, path);
  if (!S_ISREG(info.st_mode)) {
    throw RunError(ErrorNumber::kPathFileAccessError, path + ": not a regular file");
  }
  const size_t size = static_cast<size_t>(info.st_size);
  if (size == 0) return std::make_unique<PosixMappedFile>(nullptr, 0);
  void* address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, descriptor, 0);
  if (address == MAP_FAILED) raise_platform_failure(errno, FileOperation::kOpen, path);
  return std::make_unique<PosixMappedFile>(address, size);
}

std::unique_ptr<RandomAccessFile> PosixFileSystem::open_or_create(const std::string& path) {
  return open_file(path, O_RDWR | O_CREAT, kOwnerOnly);
}

std::unique_ptr<RandomAccessFile> PosixFileSystem::create_or_truncate(const std::string& path) {
  return open_file(path, O_RDWR | O_CREAT | O_TRUNC, kOwnerOnly);
}

std::unique_ptr<RandomAccessFile> PosixFileSystem::create_new(const std::string& path,
                                                              uint32_t permission_bits) {
  int descriptor;
  do {
    descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) {
    if (errno == EEXIST) return nullptr;
    raise_platform_failure(errno, FileOperation::kOpen, path);
  }
  // Set the bits explicitly: the creation mode is narrowed by the umask.
  if (::fchmod(descriptor, permission_bits) != 0) {
    const int failure = errno;
    ::close(descriptor);
    ::unlink(path.c_str());
    raise_platform_failure(failure, FileOperation::kOpen, path);
  }
  return std::make_unique<PosixFile>(descriptor, path);
}

void PosixFileSystem::remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0) raise_platform_failure(errno, FileOperation::kRemove, path);
}

void PosixFileSystem::rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    raise_platform_failure(errno, FileOperation::kRename, to);
  }
}

uint32_t PosixFileSystem::permission_bits(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) raise_platform_failure(errno, FileOperation::kOpen, path);
  return static_cast<uint32_t>(info.st_mode & 07777);
}

std::optional<FileIdentity> PosixFileSystem::identity(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

std::string PosixFileSystem::current_directory() {
  std::string buffer(4096, '\0');
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(std::strlen(buffer.c_str()));
  return buffer;
}

}  // namespace teldup
