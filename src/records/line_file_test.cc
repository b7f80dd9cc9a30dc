/*
 * Runs LineFileReader and LineFileWriter against an in-memory file system. The reader cases check
 * that only whole 80-byte lines are counted, that reads past the end give zeros, and that reads
 * across the 1024-line block boundaries work in any order. The writer cases check writing by line
 * number with a gap and a rewrite, and that the destructor keeps lines nobody closed.
 */
#include "records/line_file.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/fake_file_system.h"

namespace teldup {
namespace {

ListingLine line_of(char filler) {
  ListingLine line;
  line.fill(filler);
  return line;
}

std::string text_of(const ListingLine& line) { return std::string(line.begin(), line.end()); }

TEST(LineFile, CountsOnlyWholeLinesAndReadsZerosBeyondTheEnd) {
  FakeFileSystem files;
  files.add_file("F", std::string(80, 'a') + std::string(80, 'b') + "\x1a");
  LineFileReader reader(files.open_for_reading("F"));
  EXPECT_EQ(2u, reader.line_count());
  ListingLine line;
  reader.read_line(2, line);
  EXPECT_EQ(std::string(80, 'b'), text_of(line));
  reader.read_line(3, line);  // the stray end-of-file byte, then zeros
  EXPECT_EQ("\x1a" + std::string(79, '\0'), text_of(line));
  reader.read_line(5000, line);
  EXPECT_EQ(std::string(80, '\0'), text_of(line));
}

TEST(LineFile, ReadsLinesOnBothSidesOfABlockBoundaryInAnyOrder) {
  FakeFileSystem files;
  std::string bytes;
  for (int number = 1; number <= 2100; ++number) bytes += std::string(80, 'A' + number % 26);
  files.add_file("F", bytes);
  LineFileReader reader(files.open_for_reading("F"));
  ListingLine line;
  // With 1024 lines per block, 1024 and 1025 sit in different blocks and 2049 opens the third, so
  // each jump forces a new block to be read.
  for (uint64_t number : {1025u, 1024u, 2100u, 1u, 2049u}) {
    reader.read_line(number, line);
    // Line n holds 'A' + n % 26; for 1025, 1025 % 26 = 11, so 'L'.
    EXPECT_EQ(std::string(80, 'A' + number % 26), text_of(line)) << number;
  }
}

TEST(LineFile, WritesByLineNumberAndExtendsTheFile) {
  FakeFileSystem files;
  LineFileWriter writer(files.create_or_truncate("F"));
  writer.write_line(1, line_of('a'));
  writer.write_line(2, line_of('b'));
  writer.write_line(4, line_of('d'));  // past the end: line 3 reads as zeros
  writer.write_line(1, line_of('A'));  // back over a line already written
  writer.close();
  EXPECT_EQ(std::string(80, 'A') + std::string(80, 'b') + std::string(80, '\0') +
                std::string(80, 'd'),
            files.contents("F"));
}

TEST(LineFile, WriterDestroyedWithoutCloseKeepsWhatWasWritten) {
  FakeFileSystem files;
  {
    LineFileWriter writer(files.create_or_truncate("F"));
    // The line is still pending here; only the destructor's close() flushes it.
    writer.write_line(1, line_of('x'));
  }
  EXPECT_EQ(std::string(80, 'x'), files.contents("F"));
}

}  // namespace
}  // namespace teldup
