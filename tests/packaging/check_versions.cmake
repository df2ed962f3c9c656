# The newest release of the AppStream metadata and the footers of the manual pages name the
# project's version, so a new version cannot ship with stale metadata.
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
