/*
 * Checks that write_users_file gives the same bytes for the same seed and that a smaller board is
 * a prefix of a larger one. It also checks that a 5000-user board from seed 1 holds the awkward
 * cases: phones of many stripped lengths, shared phone keys and passwords, blank and invalid
 * numbers, caller-id comments in several forms, extreme security levels, filler bytes and blank
 * dates. GeneratedBoardTest builds that board once per suite into a static vector that its tests
 * only read. board_config_text is compared with its exact CR LF text.
 */
#include "tools/board_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "extract/phone_normaliser.h"
#include "testing/fake_file_system.h"
#include "records/user_record.h"

namespace teldup {
namespace {

// Each call uses a fresh in-memory file system, so one result never sees another's file.
std::string board_bytes(uint64_t users, uint64_t seed) {
  FakeFileSystem files;
  BoardSettings settings;
  settings.users = users;
  settings.seed = seed;
  write_users_file(files, "USERS", settings);
  return files.contents("USERS");
}

TEST(BoardFilesTest, SameSettingsGiveTheSameFile) {
  const std::string board = board_bytes(9000, 7);
  EXPECT_EQ(9000u * kUserRecordLength, board.size());
  EXPECT_EQ(board, board_bytes(9000, 7));
  EXPECT_NE(board, board_bytes(9000, 8));
  // A smaller board is the start of a larger one from the same seed.
  EXPECT_EQ(board.substr(0, 100 * kUserRecordLength), board_bytes(100, 7));
  EXPECT_EQ("", board_bytes(0, 7));
}

// What a board of a few thousand users must hold for the demo and the
// benchmarks to exercise the awkward cases.
class GeneratedBoardTest : public ::testing::Test {
 protected:
  // Runs once before the suite's tests, so every GeneratedBoardTest reads the same 5000 records,
  // split from the file at record-length steps.
  static void SetUpTestSuite() {
    const std::string board = board_bytes(5000, 1);
    for (size_t offset = 0; offset < board.size(); offset += kUserRecordLength) {
      UserRecord user;
      board.copy(user.bytes.data(), kUserRecordLength, offset);
      users_->push_back(user);
    }
  }
  static void TearDownTestSuite() { users_->clear(); }

  static std::vector<UserRecord>* users_;
};
std::vector<UserRecord>* GeneratedBoardTest::users_ = new std::vector<UserRecord>;

// Strips leading and trailing blanks only, so "  555-0188   " becomes "555-0188". An empty or
// all-blank field gives "".
std::string trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') + 1 - first));
}

TEST_F(GeneratedBoardTest, PhonesComeInEveryShapeAndSomeAreShared) {
  std::set<size_t> stripped_lengths;
  std::map<std::string, std::set<std::string>> names_by_key;
  size_t business_equals_home = 0;
  for (const UserRecord& user : *users_) {
    for (std::string_view phone : {user.business_phone(), user.home_phone()}) {
      const PhoneKey key = normalise_phone(trimmed(phone), "303");
      names_by_key[std::string(key_text(key))].insert(std::string(user.name()));
      // Counts the characters other than parentheses, dash, slash and blank, so "(303)555-0123"
      // gives 10.
      size_t length = 0;
      for (char c : trimmed(phone))
        length += std::string_view("()-/ ").find(c) == std::string_view::npos;
      stripped_lengths.insert(length);
    }
    const PhoneKey business = normalise_phone(trimmed(user.business_phone()), "303");
    const PhoneKey home = normalise_phone(trimmed(user.home_phone()), "303");
    // Blank-number keys are left out, because every user with two blank phones would otherwise
    // count as a match.
    if (business == home && key_text(home) != kBlankNumberKey) ++business_equals_home;
  }
  // Each of these stripped lengths must occur in at least one phone, the empty phone included.
  for (size_t length : {0, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13}) {
    EXPECT_EQ(1u, stripped_lengths.count(length)) << "no phone of length " << length;
  }
  size_t shared_keys = 0;
  // A key is shared when more than one distinct name has it. A user with the same number in both
  // fields counts once, since the names form a set.
  for (const auto& [key, names] : names_by_key) shared_keys += names.size() > 1;
  EXPECT_GT(shared_keys, 50u);
  EXPECT_GT(business_equals_home, 100u);
  EXPECT_GT(names_by_key[std::string(kBlankNumberKey)].size(), 100u);
  EXPECT_GT(names_by_key[std::string(kInvalidNumberKey)].size(), 50u);
}

TEST_F(GeneratedBoardTest, CommentsCarryCallerIdsInEveryForm) {
  std::map<std::string, size_t> forms;
  for (const UserRecord& user : *users_) {
    const std::string_view comment = user.comment();
    // Lower-case markers are counted here and then dropped by the next test, which only admits
    // "CI:".
    if (comment.substr(0, 3) == "ci:") ++forms["lower-case marker"];
    if (comment.substr(0, 3) != "CI:") continue;
    if (comment.substr(3).find_first_not_of(' ') == std::string_view::npos) ++forms["blanks"];
    // Aligned means the semicolon sits at index 15 of the comment.
    if (comment[15] == ';') ++forms["two aligned numbers"];
    // A semicolon anywhere other than index 15 counts as misaligned.
    if (comment[15] != ';' && comment.find(';') != std::string_view::npos) ++forms["misaligned"];
    if (comment.find(';') == std::string_view::npos) ++forms["one number"];
  }
  for (const char* form :
       {"lower-case marker", "blanks", "two aligned numbers", "misaligned", "one number"}) {
    EXPECT_GT(forms[form], 5u) << form;
  }
}

TEST_F(GeneratedBoardTest, PasswordsAreSharedAndFieldsCarryOddBytes) {
  std::map<std::string, std::set<std::string>> names_by_password;
  std::set<int> security_levels;
  size_t name_filler = 0, password_filler = 0, blank_dates = 0;
  // Zero or high bytes after the text; filler of letters cannot be told apart.
  const auto has_filler = [](std::string_view field) {
    return std::any_of(field.begin(), field.end(),
                       [](char c) { return c == '\0' || static_cast<unsigned char>(c) >= 0x80; });
  };
  for (const UserRecord& user : *users_) {
    names_by_password[std::string(user.password())].insert(std::string(user.name()));
    security_levels.insert(user.security_level());
    name_filler += has_filler(user.name());
    password_filler += has_filler(user.password());
    // A date of six blanks counts as blank.
    blank_dates += user.date() == "      ";
  }
  size_t shared_passwords = 0;
  for (const auto& [password, names] : names_by_password) shared_passwords += names.size() > 1;
  EXPECT_GT(shared_passwords, 20u);
  // Both extremes of the one-byte security level must occur.
  EXPECT_EQ(1u, security_levels.count(0));
  EXPECT_EQ(1u, security_levels.count(255));
  EXPECT_GT(security_levels.size(), 100u);
  EXPECT_GT(name_filler, 20u);
  EXPECT_GT(password_filler, 20u);
  EXPECT_GT(blank_dates, 10u);
}

TEST(BoardConfigTest, ItemsEndInCrLf) {
  BoardSettings settings;
  settings.local_area_code = "612";
  EXPECT_EQ("USERS\r\nLISTING.TXT\r\nREPORT.TXT\r\n612\r\nS\r\nN\r\n",
            board_config_text("USERS", settings));
}

}  // namespace
}  // namespace teldup
