#include "extract/extraction_pass.h"

#include <string>
#include <string_view>

#include "errors/run_error.h"
#include "extract/phone_normaliser.h"
#include "records/line_file.h"
#include "records/listing_line.h"
#include "records/output_file_check.h"
#include "records/user_record.h"
#include "records/work_files.h"

namespace teldup {
namespace {

constexpr std::string_view kProgressLabel = "Processing user record #";
constexpr int kCountColumn = 25;  // right after the label

// Caller-ID numbers noted by the operator in the comment: "CI:" in positions
// 1–3, a number in 4–15, and when position 16 is ";" a second in 17–28. The
// convention is positional: the numbers are taken as they stand, untrimmed.
constexpr std::string_view kCallerIdMarker = "CI:";
constexpr size_t kCallerIdWidth = 12;
constexpr size_t kFirstCallerIdOffset = 3;
constexpr size_t kSecondCallerIdMarkOffset = 15;
constexpr char kSecondCallerIdMark = ';';
constexpr size_t kSecondCallerIdOffset = 16;

std::string_view trim_spaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string_view();
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// Writes the lines of the users, numbered on from 1, into the work file.
class WorkFileLines {
 public:
  WorkFileLines(LineFileWriter& work_file, std::string_view local_area_code)
      : work_file_(work_file), local_area_code_(local_area_code) {}

  void write_lines_of(const UserRecord& user) {
    const ListingLine line = user_line(user);
    write(line, trim_spaces(user.business_phone()), source_tag::kBusiness);
    write(line, trim_spaces(user.home_phone()), source_tag::kHome);
    const std::string_view comment = user.comment();
    if (comment.substr(0, kCallerIdMarker.size()) != kCallerIdMarker) return;
    write(line, comment.substr(kFirstCallerIdOffset, kCallerIdWidth), source_tag::kCallerId);
    if (comment[kSecondCallerIdMarkOffset] == kSecondCallerIdMark) {
      write(line, comment.substr(kSecondCallerIdOffset, kCallerIdWidth), source_tag::kCallerId);
    }
  }

 private:
  void write(const ListingLine& line, std::string_view phone, std::string_view tag) {
    work_file_.write_line(++lines_written_,
                          with_phone(line, normalise_phone(phone, local_area_code_), tag));
  }

  LineFileWriter& work_file_;
  std::string_view local_area_code_;
  uint64_t lines_written_ = 0;
};

// The USERS file is never written: one that is a work file of the run would
// be replaced by the extracted lines or by the sorted copy.
void check_users_file_is_not_a_work_file(FileSystem& files, const std::string& users_file) {
  for (const char* work_file : {kExtractionWorkFile, kPhoneSortedWorkFile}) {
    if (same_file(files, users_file, work_file)) {
      throw RunError(ErrorNumber::kBadFileName, users_file + ": is a work file of the run");
    }
  }
}

}  // namespace

void run_extraction_pass(RunContext& context, const RunConfig& config) {
  UsersFile users = open_users_file(context.files, config.users_file);
  check_users_file_is_not_a_work_file(context.files, config.users_file);
  check_output_files_apart(context.files, config);
  LineFileWriter work_file(create_work_file(context.files, kExtractionWorkFile));
  WorkFileLines lines(work_file, config.local_area_code);
  const uint64_t record_count = users.count_records();
  context.console.print(kProgressLabel);
  for (uint64_t number = 1; number <= record_count; ++number) {
    context.check_for_break();
    const UserRecord user = users.read_record(number);
    context.console.move_to_column(kCountColumn);
    context.console.print_number(static_cast<int64_t>(number));
    lines.write_lines_of(user);
  }
  context.console.end_line();
  work_file.close();
  users.close();
}

}  // namespace teldup
