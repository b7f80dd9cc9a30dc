# What the Windows installation holds beside the programs and the manuals,
# and the zip built from it with `cpack -G ZIP` in the build folder: one
# folder with teldup.exe, sortf.exe and qsort.exe, the manuals as text, the
# README, the license, a TELDUP.CFG to adapt, and the demo board in examples\.

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/doc/windows/TELDUP.CFG
        DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME teldup-${PROJECT_VERSION}-windows-x64)
# The zip unpacks into a folder of that name.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
