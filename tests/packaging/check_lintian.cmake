# Builds the Debian package from the build tree and runs lintian on it: any error or warning
# fails, and so does an override in the package's overrides file without its reason written
# on the comment lines above it.
cmake_minimum_required(VERSION 3.25)

# Every override names its reason: a comment line right above it (or above the overrides it
# shares a reason with, with no blank line between).
# The package has no overrides today; one added later goes to packaging/quendril.lintian-overrides.
set(lines)
if(EXISTS ${OVERRIDES})
  file(STRINGS ${OVERRIDES} lines)
endif()
set(reason FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*#")
    set(reason TRUE)
  elseif(line MATCHES "^[ \t]*$")
    set(reason FALSE)
  elseif(NOT reason)
    message(SEND_ERROR "${OVERRIDES}: no reason written above the override '${line}'")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -G DEB -B ${WORK_DIR}/out
                WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed (${rc}):\n${out}\n${err}")
endif()
file(GLOB debs ${WORK_DIR}/out/quendril_*.deb)
list(LENGTH debs n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "expected one quendril_*.deb, found: ${debs}")
endif()

# lintian refuses to run as root unless told; the package is only read. Informational tags
# are shown for the log, but only errors and warnings count: they make lintian end with 2.
execute_process(COMMAND ${LINTIAN} --allow-root --fail-on error,warning --display-info ${debs}
                WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "lintian (${rc}):\n${out}${err}")
string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" findings "${out}")
if(findings OR rc STREQUAL "2")
  string(REPLACE ";" "\n" findings "${findings}")
  message(SEND_ERROR "lintian reports errors or warnings on the package:${findings}")
elseif(NOT rc STREQUAL "0")
  # 1, or no number when lintian is missing: the package was not checked.
  message(SEND_ERROR "lintian could not check the package (${rc}):\n${err}")
endif()
