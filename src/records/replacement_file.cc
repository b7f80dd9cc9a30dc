/*
 * Opens a new output file under a numbered name beside the configured one, with permission bits
 * chosen from what the configured name holds now. The caller takes the open file with take_file(),
 * writes it, closes it, and then calls replace_configured_file() to rename it over the configured
 * name. If the rename never succeeds, the destructor removes the new file.
 */
#include "records/replacement_file.h"

#include "errors/run_error.h"
#include "platform/numbered_files.h"
#include "records/file_name_check.h"

namespace teldup {
namespace {

using Kind = NameEntry::Kind;

// Numbered names tried before giving up with an error.
constexpr int kNewNameAttempts = 1000;

AccessRights access_rights_for_replacement(FileSystem& files, const std::string& name) {
  const NameEntry entry = files.entry(name);
  switch (entry.kind) {
    case Kind::kRegularFile:
      // Another user's file gives no rights to copy, so the new file is readable and writable by
      // its owner only.
      return entry.owned_by_user ? entry.access_rights : kOwnerOnly;
    case Kind::kNothing:
    case Kind::kSymbolicLink:
      return kOwnerOnly;
    // A folder or any other kind of entry is refused.
    default:
      refuse_as_not_regular(name);
  }
}

}  // namespace

ReplacementFile::ReplacementFile(FileSystem& files, std::string configured_name)
    : files_(files), configured_name_(std::move(configured_name)) {
  check_file_name(configured_name_);
  const AccessRights access_rights = access_rights_for_replacement(files_, configured_name_);
  int number = 0;
  // The numbered names begin with the configured name followed by ".writing".
  std::optional<NewFile> created = create_numbered_file(files_, configured_name_ + kNewNameSuffix,
                                                        number, kNewNameAttempts, access_rights);
  if (created) {
    new_name_ = std::move(created->path);
    file_ = std::move(created->file);
    return;
  }
  throw RunError(ErrorNumber::kPathFileAccessError,
                 FileFailure{FileOperation::kOpen, configured_name_,
                             "no free name for the new file beside it"});
}

bool ReplacementFile::is_new_name_for(const std::string& path, const std::string& configured_name) {
  const std::string prefix = configured_name + kNewNameSuffix;
  // An empty configured name matches nothing; any name with the prefix counts, whatever number
  // follows.
  return !configured_name.empty() && path.compare(0, prefix.size(), prefix) == 0;
}

ReplacementFile::~ReplacementFile() {
  if (replaced_) return;
  // The handle is dropped before the file is removed.
  file_.reset();
  remove_leftover(files_, new_name_);
}

void ReplacementFile::replace_configured_file() {
  files_.rename(new_name_, configured_name_);
  // Set only after the rename returns, so a rename that throws leaves the destructor to remove the
  // new file.
  replaced_ = true;
}

}  // namespace teldup
