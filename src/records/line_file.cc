#include "records/line_file.h"

#include <algorithm>
#include <cstring>

namespace teldup {
namespace {

// 1024 lines: 80 KiB per buffer, large enough that system calls do not
// matter, small enough to keep the program's memory flat.
constexpr uint64_t kBlockLines = 1024;
constexpr size_t kBlockBytes = kBlockLines * kLineLength;

}  // namespace

LineFileReader::LineFileReader(std::unique_ptr<RandomAccessFile> file)
    : file_(std::move(file)), line_count_(file_->size() / kLineLength) {}

void LineFileReader::load_block_from(uint64_t number) {
  block_.resize(kBlockBytes);
  const size_t got = file_->read_at((number - 1) * kLineLength, block_.data(), kBlockBytes);
  std::fill(block_.begin() + got, block_.end(), '\0');
  block_first_line_ = number;
}

void LineFileReader::read_line(uint64_t number, ListingLine& line) {
  if (block_first_line_ == 0 || number < block_first_line_ ||
      number >= block_first_line_ + kBlockLines) {
    load_block_from(number);
  }
  std::memcpy(line.data(), block_.data() + (number - block_first_line_) * kLineLength,
              kLineLength);
}

void LineFileReader::close() { file_->close(); }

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
