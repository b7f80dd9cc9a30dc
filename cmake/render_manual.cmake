# Writes the manual page PAGE as plain text to TEXT, with CR LF line ends so
# that every Windows editor shows its lines: groff's ASCII output without the
# overstrikes that bold and underlined words would otherwise get.
# Usage: cmake -DGROFF=<groff> -DPAGE=<page.1> -DTEXT=<page.txt> -P render_manual.cmake
execute_process(
  COMMAND ${GROFF} -man -Tascii -P-cbou ${PAGE}
  OUTPUT_VARIABLE text
  ERROR_VARIABLE warnings
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR warnings)
  message(FATAL_ERROR "groff could not render ${PAGE}: ${warnings}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TEXT} "${text}")
