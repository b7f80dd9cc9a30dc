/*
 * Turns the TELDUP_SORT_MEMORY value into a byte budget, accepting only a positive decimal count
 * of MiB that still fits in 64 bits once multiplied.
 */
#include "sort_programs/sort_settings.h"

#include <string>

#include "errors/run_error.h"

namespace teldup {

uint64_t memory_budget_from(const char* value, uint64_t physical_memory) {
  constexpr uint64_t kMebibyte = 1 << 20;
  if (value == nullptr || *value == '\0') return physical_memory / 4;
  uint64_t mebibytes = 0;
  for (const char* digit = value; *digit != '\0'; ++digit) {
    if (*digit < '0' || *digit > '9' ||
        mebibytes > (std::numeric_limits<uint64_t>::max() / kMebibyte - 9) / 10) {
      mebibytes = 0;
      break;
    }
    mebibytes = mebibytes * 10 + static_cast<uint64_t>(*digit - '0');
  }
  if (mebibytes == 0) {
    throw RunError(ErrorNumber::kIllegalFunctionCall,
                   "TELDUP_SORT_MEMORY is \"" + std::string(value) +
                       "\"; it must be a whole number of MiB, at least 1");
  }
  return mebibytes * kMebibyte;
}

}  // namespace teldup
