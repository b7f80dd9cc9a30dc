# The hardening that Debian builds its packages with (dpkg-buildflags with
# hardening=+all): stack protector, fortified C library calls, format strings
# checked (-Wall's -Wformat made an error where a format is not a literal),
# read-only relocations with immediate binding, and position-independent
# executables. Given to every optimised build type (FORTIFY needs
# optimisation) on ELF platforms, whose linker takes these options; left out
# of the sanitizer and fuzz builds, whose instrumentation replaces the
# fortified calls.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" AND NOT TELDUP_SANITIZE AND NOT TELDUP_FUZZ)
  set(teldup_optimised_build $<OR:$<CONFIG:Release>,$<CONFIG:RelWithDebInfo>,$<CONFIG:MinSizeRel>>)
  add_compile_options(
    $<${teldup_optimised_build}:-fstack-protector-strong>
    $<${teldup_optimised_build}:-Werror=format-security>)
  add_compile_definitions($<${teldup_optimised_build}:_FORTIFY_SOURCE=2>)
  add_link_options($<${teldup_optimised_build}:-Wl,-z,relro,-z,now>)
endif()
