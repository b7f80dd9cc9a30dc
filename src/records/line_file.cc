#include "records/line_file.h"

#include <cstring>

namespace teldup {
namespace {

// 1024 lines: 80 KiB per buffer, large enough that system calls do not
// matter, small enough to keep the program's memory flat.
constexpr uint64_t kBlockLines = 1024;
constexpr size_t kBlockBytes = kBlockLines * kLineLength;

}  // namespace

LineFileReader::LineFileReader(std::unique_ptr<RandomAccessFile> file)
    : lines_(std::move(file), kLineLength, kBlockLines) {}

void LineFileReader::read_line(uint64_t number, ListingLine& line) {
  std::memcpy(line.data(), lines_.record(number), kLineLength);
}

LineFileWriter::LineFileWriter(std::unique_ptr<RandomAccessFile> file) : file_(std::move(file)) {
  pending_.reserve(kBlockBytes);
}

LineFileWriter::~LineFileWriter() {
  if (!file_) return;
  try {
    close();
  } catch (...) {
    // The run is already ending through another error or a break.
  }
}

void LineFileWriter::write_line(uint64_t number, const ListingLine& line) {
  const uint64_t next = pending_first_line_ + pending_.size() / kLineLength;
  if (number != next || pending_.size() >= kBlockBytes) {
    flush();
    pending_first_line_ = number;
  }
  pending_.insert(pending_.end(), line.begin(), line.end());
}

void LineFileWriter::flush() {
  if (pending_.empty()) return;
  file_->write_at((pending_first_line_ - 1) * kLineLength, pending_.data(), pending_.size());
  pending_first_line_ += pending_.size() / kLineLength;
  pending_.clear();
}

void LineFileWriter::close() {
  // Whatever happens here, the file counts as closed: the destructor must not
  // try again after a failure.
  struct ReleaseFile {
    std::unique_ptr<RandomAccessFile>& file;
    ~ReleaseFile() { file.reset(); }
  } release{file_};
  flush();
  file_->close();
}

}  // namespace teldup
