// Writes a work file shaped like the one teldup hands to the phone sort:
// 80-byte listing lines (name, security, phone key and source, password,
// date, CR LF), two to four per user, in user order, with the repeated
// phone numbers, blank and invalid numbers and common passwords of a real
// board. The same seed always gives the same file.
//
//   sort_bench_work_file LINES OUTPUT [SEED]

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/posix_file_system.h"

namespace teldup {
namespace {

// First and last names are drawn independently, so the same full name can recur across users and
// give the name key ties.
const char* const kFirstNames[] = {
    "JOHN",    "MARY",    "ROBERT",    "PATRICIA", "MICHAEL",     "LINDA",     "WILLIAM",
    "BARBARA", "DAVID",   "ELIZABETH", "RICHARD",  "SUSAN",       "JOSEPH",    "JESSICA",
    "THOMAS",  "SARAH",   "CHARLES",   "KAREN",    "CHRISTOPHER", "NANCY",     "DANIEL",
    "LISA",    "MATTHEW", "BETTY",     "ANTHONY",  "DOROTHY",     "MARK",      "SANDRA",
    "DONALD",  "ASHLEY",  "STEVEN",    "KIMBERLY", "PAUL",        "DONNA",     "ANDREW",
    "EMILY",   "JOSHUA",  "MICHELLE",  "KENNETH",  "CAROL",       "KEVIN",     "AMANDA",
    "BRIAN",   "MELISSA", "GEORGE",    "DEBORAH",  "EDWARD",      "STEPHANIE", "RONALD",
    "REBECCA", "TIMOTHY", "LAURA",     "JASON",    "HELEN"};
const char* const kLastNames[] = {
    "SMITH",    "JOHNSON",   "WILLIAMS", "BROWN",     "JONES",    "GARCIA",   "MILLER",
    "DAVIS",    "RODRIGUEZ", "MARTINEZ", "HERNANDEZ", "LOPEZ",    "GONZALEZ", "WILSON",
    "ANDERSON", "THOMAS",    "TAYLOR",   "MOORE",     "JACKSON",  "MARTIN",   "LEE",
    "PEREZ",    "THOMPSON",  "WHITE",    "HARRIS",    "SANCHEZ",  "CLARK",    "RAMIREZ",
    "LEWIS",    "ROBINSON",  "WALKER",   "YOUNG",     "ALLEN",    "KING",     "WRIGHT",
    "SCOTT",    "TORRES",    "NGUYEN",   "HILL",      "FLORES",   "GREEN",    "ADAMS",
    "NELSON",   "BAKER",     "HALL",     "RIVERA",    "CAMPBELL", "MITCHELL", "CARTER",
    "ROBERTS",  "GOMEZ",     "PHILLIPS", "EVANS"};
// A quarter of users take one of these, so the password sort meets many equal passwords.
const char* const kCommonPasswords[] = {"PASSWORD", "SECRET", "LETMEIN", "QWERTY", "DRAGON",
                                        "MASTER",   "MODEM",  "PCBOARD", "SYSOP",  "123456"};
const char* const kAreaCodes[] = {"212", "213", "305", "312", "404", "415", "503", "602",
                                  "617", "713", "714", "718", "805", "818", "909", "916"};
// Numbers in this area code get four blanks in place of the area code, the same 12-character form
// as "    555 1234" in the listing lines.
constexpr const char* kLocalAreaCode = "714";

// Every choice draws from one mt19937_64 stream in a fixed order, so the seed fixes the whole
// file.
class LineMaker {
 public:
  explicit LineMaker(uint64_t seed) : random_(seed) {}

  // The lines of one more user.
  void add_user(std::string& out) {
    const std::string name = pick(kFirstNames) + std::string(" ") + pick(kLastNames);
    // The index into the five security levels comes from below(5).
    const std::string security = std::to_string(std::vector<int>{10, 20, 30, 100, 110}[below(5)]);
    const std::string password = below(4) == 0 ? pick(kCommonPasswords) : random_word();
    // Month 1–12, day 1–28 and year 88–96, each two digits, as MM-DD-YY; capping the day at 28
    // keeps the date valid in any month.
    const std::string date = two_digits(1 + below(12)) + "-" + two_digits(1 + below(28)) + "-" +
                             two_digits(88 + below(9));
    // One business number in three is the blank placeholder, and one home number in five repeats
    // the business number.
    const std::string business = below(3) == 0 ? "BLANK NUMB  " : phone_key();
    const std::string home = below(5) == 0 ? business : phone_key();
    add_line(out, name, security, business + " - BUS", password, date);
    add_line(out, name, security, home + " - HOM", password, date);
    // One user in ten gets one or two caller-ID lines; below(2) is drawn only when below(10) gave
    // zero.
    for (int caller_ids = below(10) == 0 ? 1 + below(2) : 0; caller_ids > 0; --caller_ids) {
      add_line(out, name, security, phone_key() + " - ID", password, date);
    }
  }

 private:
  // Gives a value in [0, bound); callers never pass zero, and phone_key draws on seen_'s size only
  // once it is non-empty.
  uint32_t below(uint32_t bound) { return static_cast<uint32_t>(random_() % bound); }

  template <size_t count>
  const char* pick(const char* const (&choices)[count]) {
    return choices[below(count)];
  }

  // Meant for 0–99 only: 7 gives "07" and 96 gives "96".
  static std::string two_digits(uint32_t value) {
    return std::string(1, static_cast<char>('0' + value / 10)) +
           static_cast<char>('0' + value % 10);
  }

  std::string digits(int count) {
    std::string text;
    for (int index = 0; index < count; ++index) text += static_cast<char>('0' + below(10));
    return text;
  }

  std::string random_word() {
    std::string word;
    // The word has 4 to 12 capital letters.
    for (uint32_t length = 4 + below(9); length > 0; --length) {
      word += static_cast<char>('A' + below(26));
    }
    return word;
  }

  // One in eight numbers is one seen before (families, second accounts);
  // a few are unusable.
  std::string phone_key() {
    // The && skips the draw while seen_ is empty, so the first number is always fresh; a repeated
    // number is not pushed again.
    if (!seen_.empty() && below(8) == 0) return seen_[below(static_cast<uint32_t>(seen_.size()))];
    // INVALID NUMB is 12 characters, as wide as "212 555 1234"; it never joins seen_.
    if (below(40) == 0) return "INVALID NUMB";
    const std::string area = pick(kAreaCodes);
    const std::string number = digits(3) + " " + digits(4);
    std::string key = area == kLocalAreaCode ? "    " + number : area + " " + number;
    seen_.push_back(key);
    return key;
  }

  // The fields are 25, 5, 26 and 14 wide, followed by the 8-character date and CR LF, giving 80
  // bytes. This puts the phone key at column 31, the source at 46, the password at 57 and the date
  // at 71, the columns the sort keys name. For example, "212 555 1234 - BUS" is 18 characters,
  // padded to 26.
  static void add_line(std::string& out, const std::string& name, const std::string& security,
                       const std::string& phone_and_source, const std::string& password,
                       const std::string& date) {
    append_field(out, name, 25);
    append_field(out, security, 5);
    append_field(out, phone_and_source, 26);
    append_field(out, password, 14);
    out += date;
    out += "\r\n";
  }

  static void append_field(std::string& out, const std::string& text, size_t width) {
    // Text longer than the width is cut; shorter text is padded with blanks.
    out.append(text, 0, width);
    if (text.size() < width) out.append(width - text.size(), ' ');
  }

  std::mt19937_64 random_;
  std::vector<std::string> seen_;
};

void write_work_file(uint64_t line_count, const std::string& path, uint64_t seed) {
  constexpr size_t kLineLength = 80;
  // The block size is 8 << 20, which is 8 MiB.
  constexpr size_t kBlock = 8 << 20;
  PosixFileSystem files;
  std::unique_ptr<RandomAccessFile> file = files.create_or_truncate(path);
  LineMaker maker(seed);
  std::string block;
  uint64_t written = 0;
  // Whole users are added until the block reaches kBlock. Only as many bytes as the file still
  // needs are then written, so the file is exactly LINES × 80 bytes and its last user may be cut
  // partway. Unwritten bytes stay in the block for the next round, and a LINES of 0 writes
  // nothing.
  while (written < line_count * kLineLength) {
    while (block.size() < kBlock) maker.add_user(block);
    const uint64_t length = std::min<uint64_t>(block.size(), line_count * kLineLength - written);
    file->write_at(written, block.data(), length);
    written += length;
    block.erase(0, length);
  }
  file->close();
}

}  // namespace
}  // namespace teldup

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: sort_bench_work_file LINES OUTPUT [SEED]\n");
    return 2;
  }
  try {
    // SEED defaults to 1. A non-numeric LINES or SEED makes std::stoull throw, which is reported
    // below with exit status 1; too few arguments give status 2.
    teldup::write_work_file(std::stoull(argv[1]), argv[2], argc > 3 ? std::stoull(argv[3]) : 1);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "sort_bench_work_file: %s\n", error.what());
    return 1;
  }
  return 0;
}
