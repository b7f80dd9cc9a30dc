#include "platform/win32_owner_only.h"

#include <aclapi.h>

#include <memory>

namespace teldup {
namespace {

// The TOKEN_USER that names the user the program runs as; nullptr when it
// cannot be had.
std::unique_ptr<BYTE[]> token_user() {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return nullptr;
  DWORD size = 0;
  ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  auto buffer = std::make_unique<BYTE[]>(size > 0 ? size : 1);
  const bool known = size > 0 && ::GetTokenInformation(token, TokenUser, buffer.get(), size, &size);
  ::CloseHandle(token);
  return known ? std::move(buffer) : nullptr;
}

// An access list with one entry: full access for `user`.
ACL* access_list_for(PSID user) {
  const DWORD size = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + ::GetLengthSid(user);
  ACL* acl = static_cast<ACL*>(::LocalAlloc(LPTR, size));
  if (acl == nullptr) return nullptr;
  if (!::InitializeAcl(acl, size, ACL_REVISION) ||
      !::AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, user)) {
    ::LocalFree(acl);
    return nullptr;
  }
  return acl;
}

// True when the volume that holds `file` keeps permissions.
bool volume_keeps_permissions(HANDLE file) {
  DWORD flags = 0;
  return ::GetVolumeInformationByHandleW(file, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
         (flags & FS_PERSISTENT_ACLS) != 0;
}

// Frees what GetSecurityInfo() hands out.
struct SecurityInfo {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ~SecurityInfo() { ::LocalFree(descriptor); }
};

}  // namespace

OwnerOnlyAccess::OwnerOnlyAccess() {
  token_user_ = token_user();
  if (token_user_ != nullptr) {
    user_ = reinterpret_cast<TOKEN_USER*>(token_user_.get())->User.Sid;
    acl_ = access_list_for(user_);
  }
  ::InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION);
  if (acl_ != nullptr) {
    ::SetSecurityDescriptorDacl(&descriptor_, TRUE, acl_, FALSE);
    ::SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
  }
  attributes_ = {sizeof(SECURITY_ATTRIBUTES), &descriptor_, FALSE};
}

OwnerOnlyAccess::~OwnerOnlyAccess() { ::LocalFree(acl_); }

SECURITY_ATTRIBUTES* OwnerOnlyAccess::attributes_for_new_files() {
  return acl_ != nullptr ? &attributes_ : nullptr;
}

DWORD OwnerOnlyAccess::restrict(HANDLE file) const {
  if (!volume_keeps_permissions(file)) return ERROR_SUCCESS;
  if (acl_ == nullptr) return ERROR_ACCESS_DENIED;
  // Set on the handle itself (Wine's SetSecurityInfo leaves a file's list
  // as it was).
  if (!::SetKernelObjectSecurity(file,
                                 DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                 const_cast<SECURITY_DESCRIPTOR*>(&descriptor_))) {
    return ::GetLastError();
  }
  return ERROR_SUCCESS;
}

bool OwnerOnlyAccess::is_owner_only(HANDLE file) const {
  if (user_ == nullptr || !volume_keeps_permissions(file)) return false;
  SecurityInfo info;
  ACL* acl = nullptr;
  if (::GetSecurityInfo(file, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl,
                        nullptr, &info.descriptor) != ERROR_SUCCESS ||
      acl == nullptr) {
    return false;  // no list at all lets everybody in
  }
  for (DWORD index = 0; index < acl->AceCount; ++index) {
    ACE_HEADER* entry = nullptr;
    if (!::GetAce(acl, index, reinterpret_cast<void**>(&entry))) return false;
    if (entry->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
    PSID allowed = &reinterpret_cast<ACCESS_ALLOWED_ACE*>(entry)->SidStart;
    // The system itself is no other user: Windows and Wine let it in to
    // files by default.
    if (!::EqualSid(allowed, user_) && !::IsWellKnownSid(allowed, WinLocalSystemSid)) return false;
  }
  return true;
}

bool OwnerOnlyAccess::owned_by_user(HANDLE file) const {
  if (user_ == nullptr) return false;
  SecurityInfo info;
  PSID owner = nullptr;
  if (::GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                        nullptr, &info.descriptor) != ERROR_SUCCESS) {
    return false;
  }
  return owner != nullptr && ::EqualSid(owner, user_);
}

}  // namespace teldup
