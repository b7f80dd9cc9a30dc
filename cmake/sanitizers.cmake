# -DTELDUP_SANITIZE=ON builds the programs and the tests with AddressSanitizer
# and UndefinedBehaviorSanitizer. Every finding ends the program that made it,
# so a test that runs into one fails instead of printing a warning nobody reads.
option(TELDUP_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(TELDUP_SANITIZE)
  set(teldup_sanitizer_flags
      -fsanitize=address,undefined
      -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  add_compile_options(${teldup_sanitizer_flags})
  add_link_options(${teldup_sanitizer_flags})
endif()
