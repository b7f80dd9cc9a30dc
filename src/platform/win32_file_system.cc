#include "platform/win32_file_system.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "errors/run_error.h"
#include "platform/path_rules.h"
#include "platform/win32_error.h"
#include "platform/win32_handle.h"
#include "platform/win32_sized_text.h"

namespace teldup {
namespace {

// Other programs may read, write, delete and rename a file while this
// program has it open, as on POSIX: the board keeps running.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// The access a file takes from its folder, in the form of access rights.
constexpr AccessRights kAsFolderGives = 0644;
// ReadFile and WriteFile take a 32-bit count.
constexpr size_t kLargestTransfer = size_t{1} << 30;

[[noreturn]] void raise_platform_failure(DWORD error, FileOperation operation,
                                         const std::string& path) {
  throw RunError(error_number_for_win32_error(error, operation),
                 FileFailure{operation, path, win32_error_text(error)});
}

OVERLAPPED at_offset(uint64_t offset) {
  OVERLAPPED position = {};
  position.Offset = static_cast<DWORD>(offset);
  position.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return position;
}

class Win32File : public RandomAccessFile {
 public:
  Win32File(HANDLE handle, std::string path) : handle_(handle), path_(std::move(path)) {}

  size_t read_at(uint64_t offset, char* buffer, size_t length) override {
    size_t done = 0;
    while (done < length) {
      OVERLAPPED position = at_offset(offset + done);
      const DWORD wanted = static_cast<DWORD>(std::min(length - done, kLargestTransfer));
      DWORD got = 0;
      if (!::ReadFile(handle_.get(), buffer + done, wanted, &got, &position)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_HANDLE_EOF) break;
        raise_platform_failure(error, FileOperation::kRead, path_);
      }
      if (got == 0) break;
      done += got;
    }
    return done;
  }

  void write_at(uint64_t offset, const char* data, size_t length) override {
    size_t done = 0;
    while (done < length) {
      OVERLAPPED position = at_offset(offset + done);
      const DWORD wanted = static_cast<DWORD>(std::min(length - done, kLargestTransfer));
      DWORD put = 0;
      if (!::WriteFile(handle_.get(), data + done, wanted, &put, &position)) {
        raise_platform_failure(::GetLastError(), FileOperation::kWrite, path_);
      }
      // A write that makes no progress would loop forever; the disk is full.
      if (put == 0) raise_platform_failure(ERROR_DISK_FULL, FileOperation::kWrite, path_);
      done += put;
    }
  }

  uint64_t size() override {
    LARGE_INTEGER length;
    if (!::GetFileSizeEx(handle_.get(), &length)) {
      raise_platform_failure(::GetLastError(), FileOperation::kRead, path_);
    }
    return static_cast<uint64_t>(length.QuadPart);
  }

  void close() override {
    if (!::CloseHandle(handle_.release())) {
      raise_platform_failure(::GetLastError(), FileOperation::kClose, path_);
    }
  }

  const std::string& path() const override { return path_; }

  HANDLE handle() const { return handle_.get(); }

 private:
  Handle handle_;
  std::string path_;
};

class Win32MappedFile : public MappedFile {
 public:
  Win32MappedFile(const void* view, size_t size) : view_(view), size_(size) {}
  ~Win32MappedFile() override {
    if (view_ != nullptr) ::UnmapViewOfFile(view_);
  }
  std::string_view bytes() const override { return {static_cast<const char*>(view_), size_}; }

 private:
  const void* view_;
  size_t size_;
};

// How a name is opened.
enum class Links { kFollowed, kNotFollowed };

HANDLE open_handle(const std::string& path, DWORD access, DWORD disposition, Links links,
                   SECURITY_ATTRIBUTES* security = nullptr) {
  // Folders can be opened only with FILE_FLAG_BACKUP_SEMANTICS; without it
  // a folder is refused as access denied, which is what reading or writing
  // a folder must give.
  DWORD flags = FILE_ATTRIBUTE_NORMAL;
  if (links == Links::kNotFollowed) flags |= FILE_FLAG_OPEN_REPARSE_POINT;
  return ::CreateFileA(path.c_str(), access, kShareAll, security, disposition, flags, nullptr);
}

// For looking at a name: folders and devices open too, and no access to
// the contents is asked for, so nothing is disturbed.
HANDLE open_for_looking(const std::string& path, DWORD access, Links links) {
  DWORD flags = FILE_FLAG_BACKUP_SEMANTICS;
  if (links == Links::kNotFollowed) flags |= FILE_FLAG_OPEN_REPARSE_POINT;
  return ::CreateFileA(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, flags, nullptr);
}

// What an open handle stands for. Only files on a disk can be regular files;
// a pipe, a console or another device never is.
NameEntry::Kind kind_of(HANDLE handle) {
  if (::GetFileType(handle) != FILE_TYPE_DISK) return NameEntry::Kind::kOther;
  FILE_ATTRIBUTE_TAG_INFO facts = {};
  if (!::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &facts, sizeof facts)) {
    return NameEntry::Kind::kOther;
  }
  if ((facts.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
      IsReparseTagNameSurrogate(facts.ReparseTag)) {
    return NameEntry::Kind::kSymbolicLink;
  }
  if ((facts.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return NameEntry::Kind::kFolder;
  return NameEntry::Kind::kRegularFile;
}

std::unique_ptr<Win32File> open_regular_file(const std::string& path, DWORD access, Links links) {
  Handle handle(open_handle(path, access, OPEN_EXISTING, links));
  if (!handle.is_open()) raise_platform_failure(::GetLastError(), FileOperation::kOpen, path);
  if (kind_of(handle.get()) != NameEntry::Kind::kRegularFile) refuse_as_not_regular(path);
  return std::make_unique<Win32File>(handle.release(), path);
}

std::string upper_case(std::string text) {
  if (!text.empty()) ::CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

// `path` made absolute against the current directory, with "." and ".."
// taken out.
std::string full_path(const std::string& path) {
  const auto fill = [&path](char* buffer, DWORD size) {
    return ::GetFullPathNameA(path.c_str(), size, buffer, nullptr);
  };
  return sized_text(MAX_PATH, fill).value_or(path);
}

// The path of the existing file or folder at `path` with every link on the
// way followed, as the system names it; nothing when it does not exist.
std::optional<std::string> final_path(const std::string& path) {
  Handle handle(open_for_looking(path, 0, Links::kFollowed));
  if (!handle.is_open()) return std::nullopt;
  const auto fill = [&handle](char* buffer, DWORD size) {
    return ::GetFinalPathNameByHandleA(handle.get(), buffer, size, FILE_NAME_NORMALIZED);
  };
  const std::optional<std::string> answer = sized_text(MAX_PATH, fill);
  if (!answer) return std::nullopt;
  const std::string& final = *answer;
  // The system answers with the long-path prefix: \\?\C:\... or
  // \\?\UNC\server\share\...
  if (final.rfind("\\\\?\\UNC\\", 0) == 0) return "\\" + final.substr(7);
  if (final.rfind("\\\\?\\", 0) == 0) return final.substr(4);
  return final;
}

}  // namespace

std::unique_ptr<RandomAccessFile> Win32FileSystem::open_for_reading(const std::string& path) {
  return open_regular_file(path, GENERIC_READ, Links::kFollowed);
}

std::unique_ptr<MappedFile> Win32FileSystem::map_for_reading(const std::string& path) {
  const std::unique_ptr<Win32File> file = open_regular_file(path, GENERIC_READ, Links::kFollowed);
  const uint64_t size = file->size();
  if (size == 0) return std::make_unique<Win32MappedFile>(nullptr, 0);
  if (size > SIZE_MAX) raise_platform_failure(ERROR_NOT_ENOUGH_MEMORY, FileOperation::kOpen, path);
  // The view outlives both handles: the mapping stays until it is unmapped.
  const Handle mapping(::CreateFileMappingA(file->handle(), nullptr, PAGE_READONLY, 0, 0, nullptr));
  if (!mapping.is_open()) raise_platform_failure(::GetLastError(), FileOperation::kOpen, path);
  const void* view = ::MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, static_cast<size_t>(size));
  if (view == nullptr) raise_platform_failure(::GetLastError(), FileOperation::kOpen, path);
  return std::make_unique<Win32MappedFile>(view, static_cast<size_t>(size));
}

std::unique_ptr<RandomAccessFile> Win32FileSystem::open_existing_for_writing(
    const std::string& path) {
  return open_regular_file(path, GENERIC_READ | GENERIC_WRITE, Links::kNotFollowed);
}

std::unique_ptr<RandomAccessFile> Win32FileSystem::create_or_truncate(const std::string& path) {
  Handle handle(open_handle(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, Links::kFollowed,
                            owner_only_.attributes_for_new_files()));
  if (!handle.is_open()) raise_platform_failure(::GetLastError(), FileOperation::kOpen, path);
  // An existing file keeps its access list; only its contents go.
  if (!::SetEndOfFile(handle.get())) {
    raise_platform_failure(::GetLastError(), FileOperation::kOpen, path);
  }
  return std::make_unique<Win32File>(handle.release(), path);
}

std::unique_ptr<RandomAccessFile> Win32FileSystem::create_new(const std::string& path,
                                                              AccessRights access_rights) {
  SECURITY_ATTRIBUTES* security =
      (access_rights & 077) == 0 ? owner_only_.attributes_for_new_files() : nullptr;
  // CREATE_NEW never follows a link: a link under the name, even one that
  // leads nowhere, counts as the name being taken.
  Handle handle(
      open_handle(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW, Links::kNotFollowed, security));
  if (!handle.is_open()) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return nullptr;
    raise_platform_failure(error, FileOperation::kOpen, path);
  }
  return std::make_unique<Win32File>(handle.release(), path);
}

void Win32FileSystem::remove(const std::string& path) {
  // A link to a folder is a folder entry: it goes with RemoveDirectory,
  // which removes the link and never what it leads to.
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  const DWORD folder_link = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
  const bool removed =
      attributes != INVALID_FILE_ATTRIBUTES && (attributes & folder_link) == folder_link
          ? ::RemoveDirectoryA(path.c_str())
          : ::DeleteFileA(path.c_str());
  if (!removed) raise_platform_failure(::GetLastError(), FileOperation::kRemove, path);
}

void Win32FileSystem::rename(const std::string& from, const std::string& to) {
  if (!::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    raise_platform_failure(::GetLastError(), FileOperation::kRename, to);
  }
}

AccessRights Win32FileSystem::access_rights(const std::string& path) {
  Handle handle(open_for_looking(path, READ_CONTROL, Links::kFollowed));
  if (!handle.is_open()) raise_platform_failure(::GetLastError(), FileOperation::kOpen, path);
  return owner_only_.is_owner_only(handle.get()) ? kOwnerOnly : kAsFolderGives;
}

void Win32FileSystem::restrict_to_owner(const std::string& path) {
  Handle handle(open_handle(path, READ_CONTROL | WRITE_DAC, OPEN_EXISTING, Links::kNotFollowed));
  if (!handle.is_open()) raise_platform_failure(::GetLastError(), FileOperation::kOpen, path);
  if (kind_of(handle.get()) != NameEntry::Kind::kRegularFile) refuse_as_not_regular(path);
  const DWORD error = owner_only_.restrict(handle.get());
  if (error != ERROR_SUCCESS) raise_platform_failure(error, FileOperation::kWrite, path);
}

NameEntry Win32FileSystem::entry(const std::string& path) {
  NameEntry entry;
  {
    Handle handle(open_for_looking(path, 0, Links::kNotFollowed));
    if (!handle.is_open()) return entry;
    entry.kind = kind_of(handle.get());
  }
  if (entry.kind != NameEntry::Kind::kRegularFile) return entry;
  // Another user's file may not let this one read its access list: it then
  // counts as neither owner-only nor this user's.
  entry.access_rights = kAsFolderGives;
  Handle handle(open_for_looking(path, READ_CONTROL, Links::kNotFollowed));
  if (handle.is_open()) {
    if (owner_only_.is_owner_only(handle.get())) entry.access_rights = kOwnerOnly;
    entry.owned_by_user = owner_only_.owned_by_user(handle.get());
  }
  return entry;
}

std::optional<FileIdentity> Win32FileSystem::identity(const std::string& path) {
  Handle handle(open_for_looking(path, 0, Links::kFollowed));
  BY_HANDLE_FILE_INFORMATION facts;
  if (!handle.is_open() || !::GetFileInformationByHandle(handle.get(), &facts)) {
    return std::nullopt;
  }
  return FileIdentity{facts.dwVolumeSerialNumber,
                      (uint64_t{facts.nFileIndexHigh} << 32) | facts.nFileIndexLow};
}

std::string Win32FileSystem::resolved_path(const std::string& path) {
  const std::string full = full_path(path);
  if (auto existing = final_path(full)) return upper_case(*existing);
  // A name that does not exist yet: its folder resolved, its name kept.
  const std::string name = full.substr(path_rules::name_start(full));
  std::optional<std::string> folder = final_path(path_rules::folder_of(full));
  if (!folder || name.empty()) return upper_case(full);
  return upper_case(path_rules::join(*folder, name));
}

}  // namespace teldup
