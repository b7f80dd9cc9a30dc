#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/user_record.h"
#include "tools/phone_typing.h"
#include "tools/split_mix.h"

namespace teldup {

// Makes made-up PCBoard users one after another, reproducibly from a seed.
// The data is realistic and awkward on purpose: phone numbers typed in many
// shapes, numbers and passwords shared between users, business and home
// phone alike, caller-ID numbers noted in the comment (one or two, aligned
// or not, a lower-case marker, blanks), security levels 0–255, dates with the
// odd blank, filler bytes left after names and passwords, and plausible
// bytes in the parts of the record that the utility ignores. Nothing is
// allocated per user.
class SyntheticUserMaker {
 public:
  // `local_area_code` is the board's own area code: three characters.
  SyntheticUserMaker(uint64_t seed, std::string_view local_area_code);

  // Fills all 400 bytes of `user` with the next user, whose record number
  // in the file is `number`.
  void make(uint64_t number, UserRecord& user);

 private:
  struct Phones {
    bool has_home = false;
    bool has_business = false;
    PhoneNumber home;
    PhoneNumber business;
  };

  void put_ignored_parts(uint64_t number, UserRecord& user);
  void put_name(UserRecord& user);
  void put_password(UserRecord& user);
  Phones put_phones(UserRecord& user);
  void put_comment(const Phones& phones, UserRecord& user);
  void put_caller_ids(const Phones& phones, UserRecord& user);

  PhoneNumber any_number();
  PhoneNumber shared_or_new_number(unsigned shared_percent);
  PhoneNumber caller_id_number(const Phones& phones);
  bool is_local(const PhoneNumber& number) const;
  void put_typed_phone(const PhoneNumber& number, RecordField field, UserRecord& user);
  void put_with_filler(RecordField field, std::string_view text, UserRecord& user);

  SplitMix64 random_;
  char local_area_code_[3];
  // Recently made numbers and passwords, for users who share them.
  std::array<PhoneNumber, 512> recent_numbers_;
  size_t recent_number_count_ = 0;
  std::array<std::array<char, record_layout::kPassword.width>, 128> recent_passwords_;
  size_t recent_password_count_ = 0;
};

}  // namespace teldup
