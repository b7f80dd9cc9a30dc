#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace teldup {

// An open file addressed by byte offset. Every failure raises RunError with
// the error number that error_for_platform_failure() gives for it.
class RandomAccessFile {
 public:
  virtual ~RandomAccessFile() = default;

  // Reads up to `length` bytes at `offset` into `buffer` and returns how many
  // were read: fewer than asked only at the end of the file, zero at or past it.
  virtual size_t read_at(uint64_t offset, char* buffer, size_t length) = 0;

  // Writes all `length` bytes at `offset`, extending the file when the offset
  // lies at or beyond its end. A short write is a failure.
  virtual void write_at(uint64_t offset, const char* data, size_t length) = 0;

  // The file's current length in bytes.
  virtual uint64_t size() = 0;

  // Closes the file; a failed close is a failure. Nothing may be called
  // afterwards. A file destroyed without close() is closed quietly.
  virtual void close() = 0;
};

// The whole contents of a regular file, mapped into memory for reading only.
// The bytes stay valid, whatever happens to the file's name, until the object
// is destroyed; the file must not be made shorter meanwhile.
class MappedFile {
 public:
  virtual ~MappedFile() = default;
  virtual std::string_view bytes() const = 0;
};

// Identity of an existing file: two paths name the same file exactly when
// their identities are equal.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode;
  }
};

// The file operations the programs perform, and nothing more. Paths are the
// platform's own, used exactly as given. Every failure raises RunError.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens an existing file for reading only, denying nothing to other
  // programs. Never creates the file: a missing file is a failure.
  virtual std::unique_ptr<RandomAccessFile> open_for_reading(const std::string& path) = 0;

  // Maps the whole of an existing file for reading, as open_for_reading()
  // would open it, refusing alike what is not a regular file. The pages are
  // brought in as they are first touched.
  virtual std::unique_ptr<MappedFile> map_for_reading(const std::string& path) = 0;

  // Opens a file for reading and writing, creating it empty (mode 0600) when
  // it is missing; an existing file keeps its contents and permissions.
  virtual std::unique_ptr<RandomAccessFile> open_or_create(const std::string& path) = 0;

  // Opens a file for writing from empty: a missing file is created (mode
  // 0600), an existing one is truncated and keeps its permissions.
  virtual std::unique_ptr<RandomAccessFile> create_or_truncate(const std::string& path) = 0;

  // Creates a file that must not exist yet, with the given permission bits.
  // Returns nullptr when the name is taken; any other refusal is a failure.
  virtual std::unique_ptr<RandomAccessFile> create_new(const std::string& path,
                                                       uint32_t permission_bits) = 0;

  // Deletes a file.
  virtual void remove(const std::string& path) = 0;

  // Renames `from` to `to`, replacing `to` when it exists.
  virtual void rename(const std::string& from, const std::string& to) = 0;

  // The permission bits (as in 0644) of an existing file.
  virtual uint32_t permission_bits(const std::string& path) = 0;

  // The identity of the file at `path`, or nothing when no file is there.
  // Never raises.
  virtual std::optional<FileIdentity> identity(const std::string& path) = 0;

  // The current directory as an absolute path. Never raises.
  virtual std::string current_directory() = 0;
};

}  // namespace teldup
