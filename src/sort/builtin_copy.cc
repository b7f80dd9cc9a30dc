#include "sort/builtin_copy.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "errors/run_error.h"

namespace teldup {
namespace {

// Small enough that a stop is seen within a moment even on a slow disk.
constexpr size_t kBlockSize = 64 * 1024;
constexpr const char* kCannotRead = "Cannot read file - ";
constexpr const char* kCannotWrite = "Cannot write file - ";

// Why a COPY failed, as the one line shown on the console.
struct CopyFailure {
  std::string reason;
};

std::optional<std::string> form_problem(const std::vector<std::string>& words) {
  if (words.size() >= 2 && words[1] != "+") return "Invalid parameter - " + words[1];
  if (words.size() < 3) return "Required parameter missing";
  if (words.size() > 3) return "Too many parameters - " + words[3];
  return std::nullopt;
}

bool is_not_found(const RunError& error) {
  return error.number() == ErrorNumber::kFileNotFound ||
         error.number() == ErrorNumber::kPathNotFound;
}

// Runs one file operation; a failure becomes `reason_prefix` and the
// platform's description of it.
template <typename Operation>
auto attempt(const char* reason_prefix, Operation operation) {
  try {
    return operation();
  } catch (const RunError& error) {
    throw CopyFailure{reason_prefix + std::string(error.what())};
  }
}

std::unique_ptr<RandomAccessFile> open_source(const std::string& path, FileSystem& files) {
  try {
    return files.open_for_reading(path);
  } catch (const RunError& error) {
    if (is_not_found(error)) throw CopyFailure{"File not found - " + path};
    throw CopyFailure{kCannotRead + std::string(error.what())};
  }
}

std::unique_ptr<RandomAccessFile> open_destination(const std::string& path, FileSystem& files) {
  if (files.entry(path).kind == NameEntry::Kind::kNothing) {
    throw CopyFailure{"File not found - " + path};
  }
  return attempt(kCannotWrite, [&] { return files.open_existing_for_writing(path); });
}

// Appends the bytes `source` holds now; a source that is the destination
// itself is therefore copied once, not without end.
void append_bytes(RandomAccessFile& source, RandomAccessFile& destination,
                  const BreakSignal& break_signal) {
  const uint64_t length = attempt(kCannotRead, [&] { return source.size(); });
  uint64_t end = attempt(kCannotWrite, [&] { return destination.size(); });
  std::vector<char> block(kBlockSize);
  for (uint64_t copied = 0; copied < length;) {
    check_for_break(break_signal);
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(kBlockSize, length - copied));
    const size_t got =
        attempt(kCannotRead, [&] { return source.read_at(copied, block.data(), wanted); });
    if (got == 0) break;  // the file was shortened meanwhile
    attempt(kCannotWrite, [&] { destination.write_at(end, block.data(), got); });
    copied += got;
    end += got;
  }
}

void copy_append(const std::string& destination_path, const std::string& source_path,
                 FileSystem& files, const BreakSignal& break_signal) {
  auto source = open_source(source_path, files);
  auto destination = open_destination(destination_path, files);
  append_bytes(*source, *destination, break_signal);
  attempt(kCannotWrite, [&] { destination->close(); });
  attempt(kCannotRead, [&] { source->close(); });
}

}  // namespace

bool run_builtin_copy(const std::vector<std::string>& words, FileSystem& files, Console& console,
                      const BreakSignal& break_signal) {
  try {
    if (auto problem = form_problem(words)) throw CopyFailure{*problem};
    copy_append(words[0], words[2], files, break_signal);
    return true;
  } catch (const CopyFailure& failure) {
    console.print_line(failure.reason);
    return false;
  }
}

}  // namespace teldup
