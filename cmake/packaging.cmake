# What an installation holds beside the programs, and the Debian package built
# from it with `cpack -G DEB` in the build folder.

add_subdirectory(doc)

# teldup looks for sortf and qsort in ../libexec/teldup beside its own folder;
# other install folders leave it to find them on PATH only.
if(NOT CMAKE_INSTALL_BINDIR STREQUAL "bin" OR NOT CMAKE_INSTALL_LIBEXECDIR STREQUAL "libexec")
  message(WARNING "teldup finds its sort programs in ../libexec/teldup beside bin; with "
                  "CMAKE_INSTALL_BINDIR=${CMAKE_INSTALL_BINDIR} and "
                  "CMAKE_INSTALL_LIBEXECDIR=${CMAKE_INSTALL_LIBEXECDIR} it finds them only on PATH")
endif()

set(TELDUP_PACKAGE_MAINTAINER "TELDUP developers <dev@teldup.invalid>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME teldup)
set(CPACK_PACKAGE_VENDOR "TELDUP developers")
set(CPACK_PACKAGE_CONTACT "${TELDUP_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "finds PCBoard 14.x users who share a phone number or a password")
set(CPACK_PACKAGE_DESCRIPTION
    "teldup reads the USERS file of a PCBoard 14.x bulletin-board system and
writes a listing of every user's phone numbers and a report of the users
who share a phone number or a password. Its two sort programs, sortf and
qsort, come with it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders in the package are readable by all, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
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

include(CPack)
