# Launches the desktop entry through GLib's launcher (gio launch) from a folder other than the
# data folder, with a stand-in quendril on PATH that records where it started and that
# folder's mode: the calculator keeps User.dat in its working directory, so it must start in
# its own data folder, $XDG_DATA_HOME/quendril (~/.local/share/quendril when XDG_DATA_HOME is
# unset or not absolute), made with mode 0700, and is told to bring along the entries that an
# earlier launcher left in the home folder (--entries-from ~/User.dat).
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/bin ${WORK_DIR}/home ${WORK_DIR}/elsewhere)
file(WRITE ${WORK_DIR}/bin/quendril
  "#!/bin/sh\n{ pwd; stat -c %a .; printf '%s\\n' \"$@\"; } > '${WORK_DIR}/started-in.tmp'\nmv '${WORK_DIR}/started-in.tmp' '${WORK_DIR}/started-in'\n")
file(CHMOD ${WORK_DIR}/bin/quendril PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# data: the XDG_DATA_HOME to launch with ("" unsets it); expected: the folder it must start in.
function(check_launch data expected)
  file(REMOVE ${WORK_DIR}/started-in)
  if(data STREQUAL "")
    set(xdg --unset=XDG_DATA_HOME)
  else()
    set(xdg "XDG_DATA_HOME=${data}")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "PATH=${WORK_DIR}/bin:$ENV{PATH}" "HOME=${WORK_DIR}/home" ${xdg}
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
    message(FATAL_ERROR "with XDG_DATA_HOME '${data}' the launcher did not start quendril")
  endif()
  file(STRINGS ${WORK_DIR}/started-in lines)
  list(GET lines 0 where)
  list(GET lines 1 mode)
  list(SUBLIST lines 2 -1 arguments)
  if(NOT where STREQUAL expected)
    message(FATAL_ERROR "with XDG_DATA_HOME '${data}' the launcher started quendril in '${where}', not in ${expected}")
  endif()
  if(NOT mode STREQUAL "700")
    message(FATAL_ERROR "the launcher made ${where} with mode ${mode}, not 700")
  endif()
  if(NOT arguments STREQUAL "--entries-from;${WORK_DIR}/home/User.dat")
    message(FATAL_ERROR "the launcher started quendril with '${arguments}', not --entries-from ~/User.dat")
  endif()
endfunction()

check_launch("" ${WORK_DIR}/home/.local/share/quendril)
check_launch("${WORK_DIR}/my data" "${WORK_DIR}/my data/quendril")
file(REMOVE_RECURSE ${WORK_DIR}/home/.local)
check_launch("relative/data" ${WORK_DIR}/home/.local/share/quendril)
if(EXISTS ${WORK_DIR}/elsewhere/relative)
  message(FATAL_ERROR "the launcher used a relative XDG_DATA_HOME")
endif()
