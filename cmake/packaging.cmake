# What a POSIX installation holds beside the programs and the manuals, and
# the Debian package built from it with `cpack -G DEB` in the build folder.

# teldup looks for sortf and qsort in ../libexec/teldup beside its own folder;
# other install folders leave it to find them on PATH only.
if(NOT CMAKE_INSTALL_BINDIR STREQUAL "bin" OR NOT CMAKE_INSTALL_LIBEXECDIR STREQUAL "libexec")
  message(WARNING "teldup finds its sort programs in ../libexec/teldup beside bin; with "
                  "CMAKE_INSTALL_BINDIR=${CMAKE_INSTALL_BINDIR} and "
                  "CMAKE_INSTALL_LIBEXECDIR=${CMAKE_INSTALL_LIBEXECDIR} it finds them only on PATH")
endif()

set(TELDUP_PACKAGE_MAINTAINER ""
    CACHE STRING "Maintainer named in the Debian package, as \"Full Name <address>\"")
if(NOT TELDUP_PACKAGE_MAINTAINER)
  message(STATUS "The Debian package (cpack -G DEB) needs a maintainer: "
                 "-DTELDUP_PACKAGE_MAINTAINER=\"Full Name <address>\"")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(teldup_debian_version ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})

# The license terms, as the LICENSE file holds them, make the package's
# machine-readable copyright file: every line indented by one blank, an empty
# line written as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE teldup_license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" teldup_copyright_line "${teldup_license}")
set(teldup_copyright_holders ${CMAKE_MATCH_1})
string(FIND "${teldup_license}" "Permission is hereby granted" teldup_terms_start)
string(SUBSTRING "${teldup_license}" ${teldup_terms_start} -1 teldup_license_terms)
string(STRIP "${teldup_license_terms}" teldup_license_terms)
string(REPLACE "\n\n" "\n.\n" teldup_license_terms "${teldup_license_terms}")
string(REPLACE "\n" "\n " teldup_license_terms " ${teldup_license_terms}")

set(teldup_debian_folder ${CMAKE_CURRENT_BINARY_DIR}/debian)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian_copyright.in ${teldup_debian_folder}/copyright
               @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian_changelog.in ${teldup_debian_folder}/changelog.Debian
               @ONLY)
add_custom_command(
  OUTPUT ${teldup_debian_folder}/changelog.Debian.gz
  COMMAND ${GZIP_PROGRAM} -9nkf ${teldup_debian_folder}/changelog.Debian
  DEPENDS ${teldup_debian_folder}/changelog.Debian
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${teldup_debian_folder}/changelog.Debian.gz)

# Every installation gets the copyright file; the Debian changelog and the
# lintian overrides go only into the package (their component is left out of
# a plain `cmake --install`).
install(FILES ${teldup_debian_folder}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${teldup_debian_folder}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian_lintian_overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME teldup
        COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT "${TELDUP_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "finds PCBoard 14.x users who share a phone number or a password")
set(CPACK_PACKAGE_DESCRIPTION
    "teldup reads the USERS file of a PCBoard 14.x bulletin-board system and
writes a listing of every user's phone numbers and a report of the users
who share a phone number or a password. Its two sort programs, sortf and
qsort, come with it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Folders in the package are readable by all, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The package holds everything a plain install does, and the Debian changelog.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/"
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TELDUP_PACKAGE_MAINTAINER}")
# Computing the dependencies takes dpkg-shlibdeps and file.
find_program(DPKG_SHLIBDEPS_PROGRAM dpkg-shlibdeps)
find_program(FILE_PROGRAM file)
if(DPKG_SHLIBDEPS_PROGRAM AND FILE_PROGRAM)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6")
endif()
