# Launches the desktop entry through GLib's launcher (gio launch) from a folder other than the
# home folder, with a stand-in quendril on PATH that records where it started: the calculator
# keeps User.dat in its working directory, so it must start in $HOME.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/bin ${WORK_DIR}/home ${WORK_DIR}/elsewhere)
file(WRITE ${WORK_DIR}/bin/quendril "#!/bin/sh\npwd > '${WORK_DIR}/started-in.tmp'\nmv '${WORK_DIR}/started-in.tmp' '${WORK_DIR}/started-in'\n")
file(CHMOD ${WORK_DIR}/bin/quendril PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "PATH=${WORK_DIR}/bin:$ENV{PATH}" "HOME=${WORK_DIR}/home"
          gio launch ${DESKTOP_FILE}
  WORKING_DIRECTORY ${WORK_DIR}/elsewhere
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gio launch failed (${rc}): ${err}")
endif()

# gio returns once the program is spawned; wait for the stand-in to have written its folder.
foreach(i RANGE 100)
  if(EXISTS ${WORK_DIR}/started-in)
    break()
  endif()
  execute_process(COMMAND sleep 0.1)
endforeach()
if(NOT EXISTS ${WORK_DIR}/started-in)
  message(FATAL_ERROR "the launcher did not start quendril")
endif()
file(STRINGS ${WORK_DIR}/started-in where)
if(NOT where STREQUAL "${WORK_DIR}/home")
  message(FATAL_ERROR "the launcher started quendril in '${where}', not in the home folder ${WORK_DIR}/home")
endif()
