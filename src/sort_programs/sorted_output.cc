#include "sort_programs/sorted_output.h"

#include <memory>

#include "errors/run_error.h"
#include "sort_programs/gathered_blocks.h"

namespace teldup {
namespace {

constexpr int kTemporaryNameAttempts = 1000;

void write_lines(RandomAccessFile& file, const LineTable& lines, const LineOrder& order,
                 const BreakSignal& break_signal) {
  GatheredBlocks blocks(lines, order);
  uint64_t offset = 0;
  for (const OutputBlock* block = &blocks.next(); block->size() > 0; block = &blocks.next()) {
    if (break_signal.requested()) throw BreakRequested(break_signal.stop_request());
    file.write_at(offset, block->data(), block->size());
    offset += block->size();
  }
}

struct TemporaryFile {
  std::string path;
  std::unique_ptr<RandomAccessFile> file;
};

// A new file beside the output, under the first free name of the form
// "<output>.sorting<n>", so that the rename stays within one folder.
TemporaryFile create_temporary_beside(FileSystem& files, const std::string& output_path,
                                      uint32_t permission_bits) {
  for (int attempt = 1; attempt <= kTemporaryNameAttempts; ++attempt) {
    std::string path = output_path + ".sorting" + std::to_string(attempt);
    std::unique_ptr<RandomAccessFile> file = files.create_new(path, permission_bits);
    if (file) return {std::move(path), std::move(file)};
  }
  throw RunError(ErrorNumber::kPathFileAccessError,
                 output_path + ": no free name for a temporary file beside it");
}

}  // namespace

void write_sorted_output(FileSystem& files, const std::string& output_path,
                         uint32_t permission_bits, const LineTable& lines, const LineOrder& order,
                         const BreakSignal& break_signal) {
  TemporaryFile temporary = create_temporary_beside(files, output_path, permission_bits);
  try {
    write_lines(*temporary.file, lines, order, break_signal);
    temporary.file->close();
    temporary.file.reset();
    files.rename(temporary.path, output_path);
  } catch (...) {
    temporary.file.reset();
    try {
      files.remove(temporary.path);
    } catch (const RunError&) {
      // The failure being reported matters more than a leftover temporary file.
    }
    throw;
  }
}

}  // namespace teldup
