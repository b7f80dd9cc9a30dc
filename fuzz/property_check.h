#pragma once

#include <cstdio>
#include <cstdlib>

namespace teldup {

// Stops the fuzzer with a crash report naming `property` when it does not
// hold, so that the input that broke it is kept as a reproducer.
inline void check_property(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

}  // namespace teldup
