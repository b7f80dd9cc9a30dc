#pragma once

#include <cstddef>

namespace teldup {

// The layout of one PCBoard 14.x user record: 400 bytes, no header in the
// file. teldup reads the fields marked "read"; every other byte is ignored,
// and described here only so that a made-up board can fill it as a board
// would.
constexpr size_t kUserRecordLength = 400;

// A byte range of the record, offsets counted from 0.
struct RecordField {
  size_t offset;
  size_t width;
  constexpr size_t end() const { return offset + width; }
};

namespace record_layout {
constexpr RecordField kName{0, 25};  // read
constexpr RecordField kCity{25, 24};
constexpr RecordField kPassword{49, 12};       // read
constexpr RecordField kBusinessPhone{61, 13};  // read
constexpr RecordField kHomePhone{74, 13};      // read
constexpr RecordField kDate{87, 6};            // read; YYMMDD
constexpr RecordField kLastTimeOn{93, 5};      // HH:MM
constexpr RecordField kExpertMode{98, 1};      // 'Y' or 'N'
constexpr RecordField kProtocol{99, 1};
constexpr RecordField kFlags{100, 1};
constexpr RecordField kLastDirectoryScan{101, 6};  // YYMMDD
constexpr RecordField kSecurityLevel{107, 1};      // read; an unsigned byte
constexpr RecordField kTimesOn{108, 2};            // little-endian counters from here
constexpr RecordField kPageLength{110, 1};
constexpr RecordField kUploads{111, 2};
constexpr RecordField kDownloads{113, 2};
constexpr RecordField kDailyBytes{115, 8};
constexpr RecordField kUserComment{123, 30};
constexpr RecordField kComment{153, 30};  // read; the operator's comment
constexpr RecordField kElapsedTime{183, 2};
constexpr RecordField kExpirationDate{185, 6};
constexpr RecordField kExpiredSecurity{191, 1};
constexpr RecordField kLastConference{192, 1};
constexpr RecordField kConferenceFlags{193, 15};
constexpr RecordField kTotalBytes{208, 16};
constexpr RecordField kDeleteFlag{224, 1};
constexpr RecordField kLastMessageRead{225, 160};
constexpr RecordField kRecordPointer{385, 4};  // little-endian
constexpr RecordField kReserved{389, 11};

// Every field, in record order.
constexpr RecordField kAllFields[] = {kName,
                                      kCity,
                                      kPassword,
                                      kBusinessPhone,
                                      kHomePhone,
                                      kDate,
                                      kLastTimeOn,
                                      kExpertMode,
                                      kProtocol,
                                      kFlags,
                                      kLastDirectoryScan,
                                      kSecurityLevel,
                                      kTimesOn,
                                      kPageLength,
                                      kUploads,
                                      kDownloads,
                                      kDailyBytes,
                                      kUserComment,
                                      kComment,
                                      kElapsedTime,
                                      kExpirationDate,
                                      kExpiredSecurity,
                                      kLastConference,
                                      kConferenceFlags,
                                      kTotalBytes,
                                      kDeleteFlag,
                                      kLastMessageRead,
                                      kRecordPointer,
                                      kReserved};

// True when the fields follow one another without a gap or an overlap and
// fill the record exactly.
constexpr bool fields_tile_the_record() {
  size_t next = 0;
  for (const RecordField& field : kAllFields) {
    if (field.offset != next || field.width == 0) return false;
    next = field.end();
  }
  return next == kUserRecordLength;
}
static_assert(fields_tile_the_record(), "the USERS record layout must fill 400 bytes exactly");
}  // namespace record_layout

}  // namespace teldup
