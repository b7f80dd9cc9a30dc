/*
 * Declares the POSIX implementation of FileSystem. Most calls throw a RunError when the system
 * call fails, while entry and identity report a missing name through their results.
 */
#pragma once

#include "platform/file_system.h"

namespace teldup {

// The file system of a POSIX platform.
class PosixFileSystem : public FileSystem {
 public:
  std::unique_ptr<RandomAccessFile> open_for_reading(const std::string& path) override;
  std::unique_ptr<MappedFile> map_for_reading(const std::string& path) override;
  std::unique_ptr<RandomAccessFile> open_existing_for_writing(const std::string& path) override;
  std::unique_ptr<RandomAccessFile> create_or_truncate(const std::string& path) override;
  // Returns null when the name is already taken, even when it is taken by a link.
  std::unique_ptr<RandomAccessFile> create_new(const std::string& path,
                                               AccessRights access_rights) override;
  void remove(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  AccessRights access_rights(const std::string& path) override;
  void restrict_to_owner(const std::string& path) override;
  NameEntry entry(const std::string& path) override;
  std::optional<FileIdentity> identity(const std::string& path) override;
  // Falls back to the given path when resolution fails.
  std::string resolved_path(const std::string& path) override;
};

}  // namespace teldup
