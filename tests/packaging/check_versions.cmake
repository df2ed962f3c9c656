# The project's version is the one version number: the newest release of the AppStream metadata,
# the footers of the manual pages and what both programs print for --version name it (the about
# box shows its major.minor, pinned by its own test), so a new version cannot ship with stale ones.
cmake_minimum_required(VERSION 3.25)

file(READ ${METAINFO} metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" _ "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(SEND_ERROR "${METAINFO}: newest release is '${CMAKE_MATCH_1}', the project is ${VERSION}")
endif()
foreach(page ${MAN_PAGES})
  file(STRINGS ${page} th REGEX "^\\.TH ")
  if(NOT th MATCHES "\"Quendril ${VERSION}\"")
    message(SEND_ERROR "${page}: '${th}' does not name Quendril ${VERSION}")
  endif()
endforeach()

# PROGRAMS: name=path pairs; each prints "name VERSION" and nothing else.
foreach(entry ${PROGRAMS})
  string(REPLACE "=" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 path)
  execute_process(COMMAND ${path} --version RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "${name} ${VERSION}\n" OR NOT err STREQUAL "")
    message(SEND_ERROR "${name} --version: status ${rc}, '${out}' '${err}', expected '${name} ${VERSION}'")
  endif()
endforeach()
