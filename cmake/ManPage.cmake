# Builds a manual page from its template and the program's own --help text,
# so the page can never disagree with the program.
#   cmake -DPROGRAM=... -DTEMPLATE=... -DOUT=... -DVERSION=... -DDATE=... -P ManPage.cmake
cmake_policy(VERSION 3.25)
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc
                ENCODING UTF-8)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help a échoué (${rc})")
endif()
string(REGEX REPLACE "\n+$" "" help "${help}")
# roff: a backslash is \e, a line starting with . or ' needs \&, and a
# hyphen is \- so that it can be searched and copied as typed.
string(REPLACE "\\" "\\e" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
file(READ ${TEMPLATE} page)
string(REPLACE "@AIDE@" "${help}" page "${page}")
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@DATE@" "${DATE}" page "${page}")
file(WRITE ${OUT} "${page}")
