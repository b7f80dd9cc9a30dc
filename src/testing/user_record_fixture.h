#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "records/user_record.h"

namespace teldup {

// Test helpers for spelling out USERS records byte by byte.

// Bytes of a part of the record that the program ignores. They are not
// blanks, so a field read from the wrong offset shows.
inline std::string ignored(size_t width) { return std::string(width, '\xee'); }

// The record whose 400 stored bytes are `bytes`.
inline UserRecord user_record_from(std::string_view bytes) {
  UserRecord record;
  bytes.copy(record.bytes.data(), record.bytes.size());
  return record;
}

// `record` (400 bytes) with `field` overwritten by `value`, padded with
// blanks to the field's width. A value longer than the field is a mistake
// in the test.
inline std::string with_field(std::string record, RecordField field, std::string_view value) {
  if (value.size() > field.width) {
    throw std::invalid_argument("field too long: " + std::string(value));
  }
  std::string padded(value);
  padded.resize(field.width, ' ');
  return record.replace(field.offset, field.width, padded);
}

// A record as stored, field after field; every test that needs "some user"
// starts from it.
inline std::string alice_record() {
  return std::string("ALICE ANDERSON           ")  // 0 name, 25 bytes
         + ignored(24)                             // 25 city
         + "SWORDFISH   "                          // 49 password, 12 bytes
         + "(303)555-0123"                         // 61 business phone, 13 bytes
         + "  555-0188   "                         // 74 home phone, 13 bytes
         + "930215"                                // 87 date, YYMMDD
         + ignored(14)                             // 93 time, flags, scan date
         + "\x0a"                                  // 107 security level 10
         + ignored(45)                             // 108 counters, user comment
         + "NEW USER, CALLED BACK         "        // 153 comment, 30 bytes
         + ignored(217);                           // 183 to the end of the record
}

}  // namespace teldup
