# Writes OUT, a C++ include with the bytes `CLI show --json` prints in an empty folder (a new
# user: no User.dat), as kShowJson and kShowJsonSize.
#   cmake -DCLI=path -DOUT=file -P show_json_bytes.cmake
get_filename_component(dir "${OUT}" DIRECTORY)
set(work "${dir}/show-json-new-user")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
execute_process(COMMAND "${CLI}" show --json WORKING_DIRECTORY "${work}" OUTPUT_FILE "${work}/out.json"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${CLI} show --json failed: ${rc}")
endif()
file(READ "${work}/out.json" hex HEX)
file(SIZE "${work}/out.json" size)
file(REMOVE_RECURSE "${work}")
string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
file(WRITE "${OUT}.tmp" "static const unsigned char kShowJson[] = {${bytes}};\nstatic constexpr unsigned long kShowJsonSize = ${size};\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
