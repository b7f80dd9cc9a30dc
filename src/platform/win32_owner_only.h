#pragma once

#include <windows.h>

#include <memory>

namespace teldup {

// The Windows form of "readable and writable by its owner only": a file
// whose access list is its own (nothing inherited from its folder) and lets
// in the user running the program and nobody else. Only file systems that
// keep permissions (NTFS, not FAT) can hold such a list; elsewhere files are
// left as the file system makes them.
class OwnerOnlyAccess {
 public:
  OwnerOnlyAccess();
  ~OwnerOnlyAccess();
  OwnerOnlyAccess(const OwnerOnlyAccess&) = delete;
  OwnerOnlyAccess& operator=(const OwnerOnlyAccess&) = delete;

  // Attributes that create a file with the owner-only access list, or
  // nullptr when the user could not be told (the file is then created as the
  // folder gives).
  SECURITY_ATTRIBUTES* attributes_for_new_files();

  // Gives the open file `file` (opened with WRITE_DAC) the owner-only access
  // list. Returns ERROR_SUCCESS, also where the file system keeps no
  // permissions, or the Win32 error code of the failure.
  DWORD restrict(HANDLE file) const;

  // True when the open file `file` (opened with READ_CONTROL) lets in nobody
  // but the user running the program (and the system itself).
  bool is_owner_only(HANDLE file) const;

  // True when the open file `file` belongs to the user running the program.
  bool owned_by_user(HANDLE file) const;

 private:
  std::unique_ptr<BYTE[]> token_user_;
  PSID user_ = nullptr;  // inside token_user_
  ACL* acl_ = nullptr;
  SECURITY_DESCRIPTOR descriptor_;
  SECURITY_ATTRIBUTES attributes_;
};

}  // namespace teldup
