/*
 * Fills one user record after another with made-up but realistic data from a single SplitMix64.
 * make writes the record in a fixed order (ignored parts, name, password, phones, date, security
 * level, comment), and every step draws from the same generator, so reordering or adding a draw
 * changes all later output for a seed. Text is built in a TypedText and written by put_text, which
 * cuts it to the field and pads with blanks. Ring buffers of recent numbers and passwords let
 * later users reuse earlier values. The comment reuses the phones chosen for the same user.
 */
#include "tools/synthetic_user.h"

#include <algorithm>
#include <cstring>

namespace teldup {
namespace {

constexpr const char* kFirstNames[] = {
    "JOHN",  "MARY",    "JAMES",   "LINDA",   "ROBERT", "PATRICIA", "MICHAEL", "BARBARA", "DAVID",
    "SUSAN", "WILLIAM", "KAREN",   "RICHARD", "NANCY",  "THOMAS",   "LISA",    "CHARLES", "BETTY",
    "MARK",  "SANDRA",  "DONALD",  "DONNA",   "STEVEN", "CAROL",    "PAUL",    "SHARON",  "KEVIN",
    "LAURA", "BRIAN",   "CYNTHIA", "GARY",    "AMY",    "JEFF",     "ANGELA",  "ERIC",    "HELEN",
    "SCOTT", "BRENDA",  "RANDY",   "DEBBIE",  "WARD",   "BOB",      "TERRY",   "DALE",    "SYSOP",
};
// Includes names with blanks, an apostrophe and a hyphen; a name longer than the name field is cut
// by put_text.
constexpr const char* kLastNames[] = {
    "SMITH",
    "JOHNSON",
    "WILLIAMS",
    "BROWN",
    "JONES",
    "MILLER",
    "DAVIS",
    "GARCIA",
    "WILSON",
    "ANDERSON",
    "TAYLOR",
    "THOMAS",
    "MOORE",
    "MARTIN",
    "JACKSON",
    "THOMPSON",
    "WHITE",
    "HARRIS",
    "CLARK",
    "LEWIS",
    "ROBINSON",
    "WALKER",
    "YOUNG",
    "ALLEN",
    "KING",
    "WRIGHT",
    "HILL",
    "SCOTT",
    "GREEN",
    "ADAMS",
    "BAKER",
    "NELSON",
    "CARTER",
    "MITCHELL",
    "ROBERTS",
    "PHILLIPS",
    "CAMPBELL",
    "PARKER",
    "EVANS",
    "EDWARDS",
    "COLLINS",
    "STEWART",
    "MORRIS",
    "MURPHY",
    "COOK",
    "ROGERS",
    "VAN DER BERG",
    "O'BRIEN",
    "CHRISTENSEN-MACDONALD",
};
constexpr const char* kCommonPasswords[] = {
    "PASSWORD", "SECRET", "LETMEIN", "QWERTY", "BBS",     "MODEM", "12345",
    "ABC123",   "GOD",    "SEX",     "DRAGON", "PCBOARD", "FRED",  "HELLO",
};
// Area codes for the quarter of new numbers that any_number does not place in the board's own
// area.
constexpr const char* kOtherAreaCodes[] = {"212", "312", "415", "612", "713",
                                           "818", "404", "206", "617", "919"};
constexpr const char* kCities[] = {"DENVER, CO",   "BOULDER, CO", "AURORA, CO",  "GOLDEN, CO",
                                   "NEW YORK, NY", "CHICAGO, IL", "HOUSTON, TX", "SEATTLE, WA",
                                   "ST. PAUL, MN", "ATLANTA, GA"};
// The last note begins with the lower-case caller-ID marker but holds no number.
constexpr const char* kSysopNotes[] = {
    "VERIFIED BY VOICE",    "NEW USER",   "CALLBACK OK",     "TWIT - WATCH HIM",
    "REGISTERED SHAREWARE", "DOOR GAMES", "PAID THRU 12/94", "SUBSCRIBER",
    "ci: see note in file"};
constexpr const char* kUserComments[] = {"HI SYSOP!",   "FOUND YOU IN BOARDWATCH", "LIKES FIDO",
                                         "USING TELIX", "ZMODEM PLEASE",           "14.4K USR"};
constexpr char kProtocols[] = {'Z', 'X', 'Y', 'G', 'N', 'K'};

// Copies at most field.width bytes and blanks the rest, so "" blanks the whole field; "HI" in a
// 5-byte field gives "HI   ".
void put_text(UserRecord& user, RecordField field, std::string_view text) {
  char* start = user.bytes.data() + field.offset;
  const size_t count = std::min(text.size(), field.width);
  std::copy_n(text.data(), count, start);
  std::fill(start + count, start + field.width, ' ');
}

// One next() call serves eight bytes, lowest byte first: a 10-byte field uses all 8 bytes of one
// value and the low 2 bytes of a second.
void put_random_bytes(UserRecord& user, RecordField field, SplitMix64& random) {
  uint64_t bits = 0;
  for (size_t i = 0; i < field.width; ++i, bits >>= 8) {
    if (i % 8 == 0) bits = random.next();
    user.bytes[field.offset + i] = static_cast<char>(bits & 0xff);
  }
}

// Least significant byte first: value 300 in a 2-byte field gives 0x2C, 0x01.
void put_little_endian(UserRecord& user, RecordField field, uint32_t value) {
  for (size_t i = 0; i < field.width; ++i) {
    user.bytes[field.offset + i] = static_cast<char>((value >> (8 * i)) & 0xff);
  }
}

void put_byte(UserRecord& user, RecordField field, uint8_t value) {
  user.bytes[field.offset] = static_cast<char>(value);
}

// value must be 0 to 99; 7 gives "07".
void put_two_digits(TypedText& out, uint64_t value) {
  out.add(static_cast<char>('0' + value / 10)).add(static_cast<char>('0' + value % 10));
}

// A date as a board stores it, YYMMDD; now and then zeros or blanks.
void put_date(UserRecord& user, RecordField field, SplitMix64& random) {
  TypedText date;
  // About 1% all zeros, then about 1% of the rest all blanks.
  if (random.chance(1)) {
    date.add("000000");
  } else if (random.chance(1)) {
    date.add("      ");
  } else {
    // Years 85 to 99, months 1 to 12, and days 1 to 31 whatever the month.
    put_two_digits(date, 85 + random.below(15));
    put_two_digits(date, 1 + random.below(12));
    put_two_digits(date, 1 + random.below(31));
  }
  put_text(user, field, date.text());
}

// Cumulative thresholds: 40% level 10, 20% level 20, 8% level 0, 6% level 100, 4% level 110, 2%
// level 255, and the last 20% any byte value.
uint8_t security_level(SplitMix64& random) {
  const uint64_t roll = random.below(100);
  if (roll < 40) return 10;
  if (roll < 60) return 20;
  if (roll < 68) return 0;
  if (roll < 74) return 100;
  if (roll < 78) return 110;
  if (roll < 80) return 255;
  return static_cast<uint8_t>(random.below(256));
}

}  // namespace

SyntheticUserMaker::SyntheticUserMaker(uint64_t seed, std::string_view local_area_code)
    : random_(seed) {
  // Copies exactly three characters with no terminator, so local_area_code must hold at least
  // three; is_local compares just these three.
  std::copy_n(local_area_code.data(), sizeof local_area_code_, local_area_code_);
}

// put_phones runs before put_comment and hands over the phones, so caller-ID numbers can match the
// user's own.
void SyntheticUserMaker::make(uint64_t number, UserRecord& user) {
  put_ignored_parts(number, user);
  put_name(user);
  put_password(user);
  const Phones phones = put_phones(user);
  put_date(user, record_layout::kDate, random_);
  put_byte(user, record_layout::kSecurityLevel, security_level(random_));
  put_comment(phones, user);
}

// The parts of the record that teldup ignores, filled so that the record
// looks like one a board wrote.
void SyntheticUserMaker::put_ignored_parts(uint64_t number, UserRecord& user) {
  using namespace record_layout;
  put_text(user, kCity, random_.pick(kCities));
  TypedText time;
  put_two_digits(time, random_.below(24));
  // add returns the same TypedText, so the minutes follow the colon: 7 and 5 give "07:05".
  put_two_digits(time.add(':'), random_.below(60));
  put_text(user, kLastTimeOn, time.text());
  put_byte(user, kExpertMode, random_.chance(30) ? 'Y' : 'N');
  put_byte(user, kProtocol, random_.pick(kProtocols));
  put_byte(user, kFlags, static_cast<uint8_t>(random_.below(256)));
  put_date(user, kLastDirectoryScan, random_);
  put_little_endian(user, kTimesOn, static_cast<uint32_t>(random_.below(3000)));
  put_byte(user, kPageLength, 23);
  put_little_endian(user, kUploads, static_cast<uint32_t>(random_.below(200)));
  put_little_endian(user, kDownloads, static_cast<uint32_t>(random_.below(2000)));
  put_random_bytes(user, kDailyBytes, random_);
  // The pick is drawn only in the 40% of cases that get a comment, so the number of draws varies
  // per user.
  put_text(user, kUserComment, random_.chance(60) ? "" : random_.pick(kUserComments));
  put_little_endian(user, kElapsedTime, static_cast<uint32_t>(random_.below(90)));
  put_date(user, kExpirationDate, random_);
  put_byte(user, kExpiredSecurity, 10);
  put_byte(user, kLastConference, static_cast<uint8_t>(random_.below(10)));
  put_random_bytes(user, kConferenceFlags, random_);
  put_random_bytes(user, kTotalBytes, random_);
  put_byte(user, kDeleteFlag, random_.chance(2) ? 'Y' : ' ');
  // This field is zeroed rather than blanked.
  std::fill_n(user.bytes.data() + kLastMessageRead.offset, kLastMessageRead.width, '\0');
  // The record number is cut to 32 bits.
  put_little_endian(user, kRecordPointer, static_cast<uint32_t>(number));
  put_text(user, kReserved, "");
}

void SyntheticUserMaker::put_name(UserRecord& user) {
  TypedText name;
  name.add(random_.pick(kFirstNames)).add(' ');
  // In 30% of names a middle initial such as "K. " follows the first name.
  if (random_.chance(30)) name.add(static_cast<char>('A' + random_.below(26))).add(". ");
  name.add(random_.pick(kLastNames));
  put_with_filler(record_layout::kName, name.text(), user);
}

// Now and then a password another user has too, often a common one,
// otherwise letters and digits of the user's own.
void SyntheticUserMaker::put_password(UserRecord& user) {
  char* stored = user.bytes.data() + record_layout::kPassword.offset;
  // Reuse needs at least one remembered password; known limits the choice to filled slots until
  // the ring of 128 is full.
  if (recent_password_count_ > 0 && random_.chance(4)) {
    const size_t known = std::min(recent_password_count_, recent_passwords_.size());
    const auto& shared = recent_passwords_[random_.below(known)];
    // Copies the whole stored field, filler included, and does not remember it again.
    std::copy(shared.begin(), shared.end(), stored);
    return;
  }
  TypedText password;
  if (random_.chance(8)) {
    password.add(random_.pick(kCommonPasswords));
  } else {
    // Own passwords are 4 to 12 characters, each a digit in 25% of cases.
    const uint64_t length = 4 + random_.below(9);
    for (uint64_t i = 0; i < length; ++i) {
      password.add(random_.chance(25) ? random_.digit()
                                      : static_cast<char>('A' + random_.below(26)));
    }
  }
  put_with_filler(record_layout::kPassword, password.text(), user);
  // The stored bytes, filler included, go into the ring slot count modulo 128, overwriting the
  // oldest once full.
  auto& remembered = recent_passwords_[recent_password_count_++ % recent_passwords_.size()];
  std::copy_n(stored, remembered.size(), remembered.begin());
}

SyntheticUserMaker::Phones SyntheticUserMaker::put_phones(UserRecord& user) {
  Phones phones;
  // 96% of users have a home number; 10% of those reuse another user's.
  phones.has_home = !random_.chance(4);
  if (phones.has_home) phones.home = shared_or_new_number(10);
  const uint64_t business_roll = random_.below(100);
  // business_roll below 40 (40%) means no business phone; 40 to 49 with a home phone copies the
  // home number; otherwise a number shared in 6% of cases. Without a home phone, 40 to 49 also
  // takes the last path.
  phones.has_business = business_roll >= 40;
  if (business_roll >= 40 && business_roll < 50 && phones.has_home) {
    phones.business = phones.home;
  } else if (phones.has_business) {
    phones.business = shared_or_new_number(6);
  }
  // Both fields are blanked first so a missing phone leaves blanks.
  put_text(user, record_layout::kHomePhone, "");
  put_text(user, record_layout::kBusinessPhone, "");
  if (phones.has_home) put_typed_phone(phones.home, record_layout::kHomePhone, user);
  if (phones.has_business) put_typed_phone(phones.business, record_layout::kBusinessPhone, user);
  return phones;
}

void SyntheticUserMaker::put_comment(const Phones& phones, UserRecord& user) {
  // 16% get caller-ID notes; the rest are blank in 40% of cases or carry a sysop note.
  if (random_.chance(16)) {
    put_caller_ids(phones, user);
  } else {
    put_text(user, record_layout::kComment, random_.chance(40) ? "" : random_.pick(kSysopNotes));
  }
}

// "CI:" and one or two numbers; mostly aligned as the convention wants
// (positions 4–15, ";" in 16, 17–28), sometimes typed on without padding,
// with a blank after the marker, in lower case, or with no number at all.
void SyntheticUserMaker::put_caller_ids(const Phones& phones, UserRecord& user) {
  TypedText comment;
  // kind 0 to 3 gives a bare "CI:", 4 to 7 "ci:", 8 to 10 "CI: " with a blank, and 11 to 99 "CI:".
  const uint64_t kind = random_.below(100);
  if (kind < 4) {
    put_text(user, record_layout::kComment, "CI:");
    return;
  }
  comment.add(kind < 8 ? "ci:" : kind < 11 ? "CI: " : "CI:");
  const PhoneNumber first = caller_id_number(phones);
  type_caller_id(first, is_local(first), random_, comment);
  if (random_.chance(35)) {
    // With a three-character marker, padding to 15 puts ";" in position 16 when the first number
    // takes 12 characters or fewer; a longer one leaves pad_to with nothing to add.
    if (random_.chance(70)) comment.pad_to(15);
    const PhoneNumber second = caller_id_number(phones);
    type_caller_id(second, is_local(second), random_, comment.add(';'));
  }
  // A text longer than the comment field is cut here.
  put_text(user, record_layout::kComment, comment.text());
}

PhoneNumber SyntheticUserMaker::any_number() {
  // 75% of new numbers are local.
  const char* area = random_.chance(75) ? local_area_code_ : random_.pick(kOtherAreaCodes);
  return random_phone_number(area, random_);
}

// A number another user already has in `shared_percent` cases, else a new one.
PhoneNumber SyntheticUserMaker::shared_or_new_number(unsigned shared_percent) {
  // A shared number comes from the filled part of the ring and is not added again; only newly made
  // numbers are remembered, in slot count modulo 512.
  if (recent_number_count_ > 0 && random_.chance(shared_percent)) {
    const size_t known = std::min(recent_number_count_, recent_numbers_.size());
    return recent_numbers_[random_.below(known)];
  }
  const PhoneNumber number = any_number();
  recent_numbers_[recent_number_count_++ % recent_numbers_.size()] = number;
  return number;
}

// Mostly one of the user's own numbers, sometimes another user's.
PhoneNumber SyntheticUserMaker::caller_id_number(const Phones& phones) {
  const uint64_t roll = random_.below(100);
  // Without a home phone, rolls below 40 fall through to the business check, which then covers
  // rolls 0 to 54.
  if (roll < 40 && phones.has_home) return phones.home;
  if (roll < 55 && phones.has_business) return phones.business;
  return shared_or_new_number(40);
}

bool SyntheticUserMaker::is_local(const PhoneNumber& number) const {
  // A number is local when its first three digits equal the stored area code.
  return std::equal(number.digits, number.digits + 3, local_area_code_);
}

void SyntheticUserMaker::put_typed_phone(const PhoneNumber& number, RecordField field,
                                         UserRecord& user) {
  TypedText typed;
  type_phone(number, is_local(number), random_, typed);
  put_text(user, field, typed.text());
}

// `text` in `field`, padded with blanks, or now and then with the bytes an
// editor left behind: zero bytes, high bytes or the end of a longer name.
void SyntheticUserMaker::put_with_filler(RecordField field, std::string_view text,
                                         UserRecord& user) {
  put_text(user, field, text);
  // The chance is drawn even when the text fills the field; 94% keep blank padding.
  if (!random_.chance(6) || text.size() >= field.width) return;
  char* filler = user.bytes.data() + field.offset + text.size();
  const size_t width = field.width - text.size();
  const uint64_t kind = random_.below(3);
  for (size_t i = 0; i < width; ++i) {
    // Filler is all zero bytes, bytes from 0x80 to 0xFF, or capital letters, one kind per field.
    filler[i] = kind == 0   ? '\0'
                : kind == 1 ? static_cast<char>(0x80 + random_.below(128))
                            : static_cast<char>('A' + random_.below(26));
  }
}

}  // namespace teldup
