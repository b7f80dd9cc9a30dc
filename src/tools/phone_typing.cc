#include "tools/phone_typing.h"

namespace teldup {
namespace {

// A way of typing a number, and how often it is used. In a pattern, each
// 'a' stands for the next digit of the area code, 'e' of the exchange and
// 'l' of the line (starting over when a group runs out); every other
// character is typed as it stands.
struct Shape {
  unsigned weight;
  const char* pattern;
};

constexpr Shape kPhoneShapes[] = {
    {12, "(aaa)eee-llll"}, {12, "aaa-eee-llll"},
    {4, "aaa/eee-llll"},   {4, "aaa eee-llll"},
    {3, "aaa eee llll"},   {5, "aaaeeellll"},
    {4, "(aaa) eee-llll"}, {2, "1-aaa-eee-llll"},
    {2, "1aaa-eee-llll"},  {2, "1aaaeeellll"},
    {2, "aaa.eee.llll"},   {1, "aaa-eee-WORK"},
    {1, "aaa-eee-lll"},    {1, "aaa-eeee-llll"},
    {3, "eee-llll"},       {1, "eeellll"},
    {1, "eee-HOME"},       {1, "eee-ll"},
    {1, "llll"},           {1, "N/A"},
    {1, "NONE"},           {1, "911"},
    {1, "( aaa)eee-llll"}, {1, "aaa-eee-llll x"},
    {1, "eee-lllll"},      {1, "+1.aaa.eee.llll"},
};

// Users in the board's own area leave the area code out far more often.
constexpr Shape kLocalPhoneShapes[] = {
    {30, "eee-llll"},
    {5, "eeellll"},
    {4, "eee llll"},
    {3, "  eee-llll"},
    {2, "eee-CALL"},
    {12, "(aaa)eee-llll"},
    {12, "aaa-eee-llll"},
    {4, "aaa/eee-llll"},
    {5, "aaaeeellll"},
    {4, "(aaa) eee-llll"},
    {3, "1-aaa-eee-llll"},
    {2, "1aaaeeellll"},
    {2, "aaa eee llll"},
    {2, "aaa.eee.llll"},
    {2, "eee-ll"},
    {2, "N/A"},
    {1, "911"},
    {2, "eee-lll"},
    {1, "eee-llll EXT"},
    {1, "eee-lllll"},
    {1, "+1.aaa.eee.llll"},
};

constexpr Shape kCallerIdShapes[] = {
    {40, "aaa-eee-llll"}, {15, "aaaeeellll"},  {10, "(aaa)eee-llll"},
    {5, "1aaaeeellll"},   {5, "aaa eee llll"}, {5, "eee-llll"},
};

constexpr Shape kLocalCallerIdShapes[] = {
    {40, "eee-llll"}, {25, "aaa-eee-llll"}, {10, "(aaa)eee-llll"},
    {10, "eeellll"},  {5, "aaaeeellll"},
};

template <size_t N>
const char* pick_pattern(const Shape (&shapes)[N], SplitMix64& random) {
  unsigned total = 0;
  for (const Shape& shape : shapes) total += shape.weight;
  uint64_t left = random.below(total);
  for (const Shape& shape : shapes) {
    if (left < shape.weight) return shape.pattern;
    left -= shape.weight;
  }
  return shapes[N - 1].pattern;
}

void type_pattern(const char* pattern, const PhoneNumber& number, TypedText& out) {
  size_t area = 0, exchange = 0, line = 0;
  for (const char* next = pattern; *next != '\0'; ++next) {
    switch (*next) {
      case 'a':
        out.add(number.digits[area++ % 3]);
        break;
      case 'e':
        out.add(number.digits[3 + exchange++ % 3]);
        break;
      case 'l':
        out.add(number.digits[6 + line++ % 4]);
        break;
      default:
        out.add(*next);
    }
  }
}

}  // namespace

PhoneNumber random_phone_number(const char* area_code, SplitMix64& random) {
  PhoneNumber number;
  for (int i = 0; i < 3; ++i) number.digits[i] = area_code[i];
  // Exchanges do not start with 0 or 1.
  number.digits[3] = static_cast<char>('2' + random.below(8));
  for (int i = 4; i < 10; ++i) number.digits[i] = random.digit();
  return number;
}

void type_phone(const PhoneNumber& number, bool local, SplitMix64& random, TypedText& out) {
  const char* pattern =
      local ? pick_pattern(kLocalPhoneShapes, random) : pick_pattern(kPhoneShapes, random);
  type_pattern(pattern, number, out);
}

void type_caller_id(const PhoneNumber& number, bool local, SplitMix64& random, TypedText& out) {
  const char* pattern =
      local ? pick_pattern(kLocalCallerIdShapes, random) : pick_pattern(kCallerIdShapes, random);
  type_pattern(pattern, number, out);
}

}  // namespace teldup
