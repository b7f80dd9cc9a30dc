#pragma once

#include "platform/file_system.h"
#include "platform/win32_owner_only.h"

namespace teldup {

// The file system of Windows, through the ANSI file functions: the path's
// bytes are used as they are. Files are always opened in binary, sharing
// everything with other programs (reading, writing, deleting and renaming),
// so that a running board is never blocked by this program.
//
// Access rights are of two kinds: kOwnerOnly for a file only its owner may
// use (an access list of its own, see OwnerOnlyAccess), and 0644 for a file
// that takes the access its folder gives; rights that let in anybody but
// the owner give the latter. Symbolic links and
// junctions (reparse points that stand for another name) count as symbolic
// links.
//
// resolved_path() gives the path in upper case: Windows compares names
// without regard to case, so two spellings of one name lead to one place.
class Win32FileSystem : public FileSystem {
 public:
  std::unique_ptr<RandomAccessFile> open_for_reading(const std::string& path) override;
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

 private:
  OwnerOnlyAccess owner_only_;
};

}  // namespace teldup
