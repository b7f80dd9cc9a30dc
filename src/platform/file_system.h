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

  // The path the file was opened by.
  virtual const std::string& path() const = 0;
};

// The whole contents of a regular file, mapped into memory for reading only.
// The bytes stay valid, whatever happens to the file's name, until the object
// is destroyed; the file must not be made shorter meanwhile.
class MappedFile {
 public:
  virtual ~MappedFile() = default;
  virtual std::string_view bytes() const = 0;
};

// Identity of an existing file: the platform's own numbers for the volume
// that holds it and for the file on that volume. Two paths name the same
// file exactly when their identities are equal.
struct FileIdentity {
  uint64_t volume = 0;
  uint64_t file = 0;
  bool operator==(const FileIdentity& other) const {
    return volume == other.volume && file == other.file;
  }
};

// Who may read and write a file, as the platform keeps it; passed from one
// file to another unchanged.
using AccessRights = uint32_t;
// Readable and writable by the file's owner only.
constexpr AccessRights kOwnerOnly = 0600;

// What stands under a name, looking at the name itself: a symbolic link is
// reported as a link, not followed.
struct NameEntry {
  enum class Kind { kNothing, kRegularFile, kSymbolicLink, kFolder, kOther };
  Kind kind = Kind::kNothing;
  // For a regular file: its access rights, and whether it belongs to the
  // user running the program.
  AccessRights access_rights = 0;
  bool owned_by_user = false;
};

// The file operations the programs perform, and nothing more. Paths are the
// platform's own, used exactly as given. Every failure raises RunError.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens an existing file for reading only, denying nothing to other
  // programs. Never creates the file: a missing file is a failure. Only a
  // regular file (once symbolic links are followed) is opened; anything else
  // (a folder, a pipe, a device) is refused at once, without waiting for it.
  virtual std::unique_ptr<RandomAccessFile> open_for_reading(const std::string& path) = 0;

  // Maps the whole of an existing file for reading, refusing what
  // open_for_reading() refuses. The pages are brought in as they are first
  // touched.
  virtual std::unique_ptr<MappedFile> map_for_reading(const std::string& path) = 0;

  // Opens an existing regular file for reading and writing. The name itself
  // must be the file: a symbolic link is refused, not followed, and so is
  // anything else that is not a regular file. Never creates the file.
  virtual std::unique_ptr<RandomAccessFile> open_existing_for_writing(const std::string& path) = 0;

  // Opens a file for writing from empty: a missing file is created readable
  // and writable by its owner only, an existing one is truncated and keeps
  // its access rights.
  virtual std::unique_ptr<RandomAccessFile> create_or_truncate(const std::string& path) = 0;

  // Creates a file that must not exist yet, with exactly the given access
  // rights. Returns nullptr when anything at all stands under the
  // name (a symbolic link included, which is never followed); any other
  // refusal is a failure.
  virtual std::unique_ptr<RandomAccessFile> create_new(const std::string& path,
                                                       AccessRights access_rights) = 0;

  // Deletes the name: a symbolic link is deleted itself, never what it
  // points to.
  virtual void remove(const std::string& path) = 0;

  // Renames `from` to `to`, replacing whatever name `to` is (a symbolic link
  // is replaced, not followed).
  virtual void rename(const std::string& from, const std::string& to) = 0;

  // The access rights of an existing file (symbolic links followed).
  virtual AccessRights access_rights(const std::string& path) = 0;

  // Makes the regular file under `path` readable and writable by its owner
  // only. A symbolic link, or anything else that is not a regular file, is
  // refused, not followed.
  virtual void restrict_to_owner(const std::string& path) = 0;

  // What stands under `path` now. Never raises: a name that cannot be
  // looked at counts as nothing.
  virtual NameEntry entry(const std::string& path) = 0;

  // The identity of the file at `path` (symbolic links followed), or nothing
  // when no file is there. Never raises.
  virtual std::optional<FileIdentity> identity(const std::string& path) = 0;

  // Where `path` leads: an absolute path with every symbolic link resolved,
  // also for a name that does not exist yet (then its folder is resolved, and
  // its last component kept, after following a link that stands there).
  // Two names that lead to the same place have the same resolved path. Never
  // raises.
  virtual std::string resolved_path(const std::string& path) = 0;
};

}  // namespace teldup
