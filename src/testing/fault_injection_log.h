#pragma once

// Test support for the fault-injection sweep: views of one FakeFileSystem
// that log every operation the fake counts, with its kind, its path and the
// program that performed it, so that a sweep knows what its N-th operation is.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testing/fake_file_system.h"

namespace teldup {

// Who performed a file operation.
enum class Actor { kTeldup, kCopy, kSortProgram };

struct LoggedOperation {
  FileOperation operation;
  std::string path;
  Actor actor;
  bool operator==(const LoggedOperation& other) const {
    return operation == other.operation && path == other.path && actor == other.actor;
  }
};

inline std::string describe(const LoggedOperation& logged) {
  // In the order of the enumerations.
  static const char* const operation_names[] = {"open",  "read",   "write",
                                                "close", "remove", "rename"};
  static const char* const actor_names[] = {"teldup", "COPY", "sort program"};
  return std::string(operation_names[static_cast<int>(logged.operation)]) + " " + logged.path +
         " by " + actor_names[static_cast<int>(logged.actor)];
}

// The operations that the fake file system counts, in the order performed,
// with what they were and who asked for them. The fake numbers operations in
// the same order, so entry k - 1 is the operation that fail_operation(k, ...)
// makes fail.
class OperationLog {
 public:
  explicit OperationLog(FakeFileSystem& files) : files_(files) {}

  // Runs `action`, which performs at most one counted operation, and logs
  // that operation whether it succeeds or raises.
  template <typename Action>
  auto record(FileOperation operation, const std::string& path, Actor actor, Action action) {
    const LogOnExit log_on_exit{*this, {operation, path, actor}, files_.operation_count()};
    return action();
  }

  const std::vector<LoggedOperation>& operations() const { return operations_; }

 private:
  struct LogOnExit {
    OperationLog& log;
    LoggedOperation operation;
    int count_before;
    ~LogOnExit() {
      if (log.files_.operation_count() > count_before) log.operations_.push_back(operation);
    }
  };

  FakeFileSystem& files_;
  std::vector<LoggedOperation> operations_;
};

class LoggingFile : public RandomAccessFile {
 public:
  LoggingFile(std::unique_ptr<RandomAccessFile> file, Actor actor, OperationLog& log)
      : file_(std::move(file)), actor_(actor), log_(log) {}

  size_t read_at(uint64_t offset, char* buffer, size_t length) override {
    return log_.record(FileOperation::kRead, path(), actor_,
                       [&] { return file_->read_at(offset, buffer, length); });
  }
  void write_at(uint64_t offset, const char* data, size_t length) override {
    log_.record(FileOperation::kWrite, path(), actor_,
                [&] { file_->write_at(offset, data, length); });
  }
  uint64_t size() override { return file_->size(); }
  void close() override {
    log_.record(FileOperation::kClose, path(), actor_, [&] { file_->close(); });
  }
  const std::string& path() const override { return file_->path(); }

 private:
  std::unique_ptr<RandomAccessFile> file_;
  Actor actor_;
  OperationLog& log_;
};

// The shared fake file system as one actor sees it: every counted operation
// goes into the log under that actor.
class LoggingFileSystem : public FileSystem {
 public:
  LoggingFileSystem(FakeFileSystem& files, OperationLog& log, Actor actor)
      : files_(files), log_(log), actor_(actor) {}

  std::unique_ptr<RandomAccessFile> open_for_reading(const std::string& path) override {
    return opened(path, [&] { return files_.open_for_reading(path); });
  }
  std::unique_ptr<MappedFile> map_for_reading(const std::string& path) override {
    return log_.record(FileOperation::kOpen, path, actor_,
                       [&] { return files_.map_for_reading(path); });
  }
  std::unique_ptr<RandomAccessFile> open_existing_for_writing(const std::string& path) override {
    return opened(path, [&] { return files_.open_existing_for_writing(path); });
  }
  std::unique_ptr<RandomAccessFile> create_or_truncate(const std::string& path) override {
    return opened(path, [&] { return files_.create_or_truncate(path); });
  }
  std::unique_ptr<RandomAccessFile> create_new(const std::string& path,
                                               AccessRights access_rights) override {
    return opened(path, [&] { return files_.create_new(path, access_rights); });
  }
  void remove(const std::string& path) override {
    log_.record(FileOperation::kRemove, path, actor_, [&] { files_.remove(path); });
  }
  void rename(const std::string& from, const std::string& to) override {
    log_.record(FileOperation::kRename, to, actor_, [&] { files_.rename(from, to); });
  }
  AccessRights access_rights(const std::string& path) override {
    return files_.access_rights(path);
  }
  void restrict_to_owner(const std::string& path) override {
    log_.record(FileOperation::kOpen, path, actor_, [&] { files_.restrict_to_owner(path); });
  }
  NameEntry entry(const std::string& path) override { return files_.entry(path); }
  std::optional<FileIdentity> identity(const std::string& path) override {
    return files_.identity(path);
  }
  std::string resolved_path(const std::string& path) override { return files_.resolved_path(path); }

 private:
  template <typename Open>
  std::unique_ptr<RandomAccessFile> opened(const std::string& path, Open open) {
    std::unique_ptr<RandomAccessFile> file = log_.record(FileOperation::kOpen, path, actor_, open);
    if (!file) return nullptr;
    return std::make_unique<LoggingFile>(std::move(file), actor_, log_);
  }

  FakeFileSystem& files_;
  OperationLog& log_;
  Actor actor_;
};

}  // namespace teldup
