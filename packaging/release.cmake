# The project's one version: the newest release of the AppStream metadata, the list of releases
# the project keeps. The programs, the web page, the package, its changelog and the manual pages
# all take it from here, with the release's date:
#   QUENDRIL_RELEASE_VERSION  "1.2.0"
#   QUENDRIL_RELEASE_DATE     "2027-01-05"
#   QUENDRIL_RELEASE_MONTH    "January 2027" (the manual pages' date)
#   QUENDRIL_SOURCE_DATE_EPOCH  the time every built file stores: SOURCE_DATE_EPOCH when the
#                               environment sets it, else midnight UTC of the release's date
include_guard(GLOBAL)
set(QUENDRIL_METAINFO ${CMAKE_CURRENT_LIST_DIR}/io.github.quendril.Quendril.metainfo.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUENDRIL_METAINFO})

include(${CMAKE_CURRENT_LIST_DIR}/civil_days.cmake)

file(READ ${QUENDRIL_METAINFO} _metainfo)
if(NOT _metainfo MATCHES "<release version=\"([0-9]+\\.[0-9]+\\.[0-9]+)\" date=\"(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9]))\"")
  message(FATAL_ERROR "${QUENDRIL_METAINFO}: the newest release needs version=\"X.Y.Z\" date=\"YYYY-MM-DD\"")
endif()
set(QUENDRIL_RELEASE_VERSION ${CMAKE_MATCH_1})
set(QUENDRIL_RELEASE_DATE ${CMAKE_MATCH_2})
set(_y ${CMAKE_MATCH_3})
math(EXPR _m "1${CMAKE_MATCH_4} - 100")
math(EXPR _d "1${CMAKE_MATCH_5} - 100")
set(_months January February March April May June July August September October November December)
math(EXPR _mi "${_m} - 1")
list(GET _months ${_mi} _month)
set(QUENDRIL_RELEASE_MONTH "${_month} ${_y}")
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  set(QUENDRIL_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  quendril_civil_days(${_y} ${_m} ${_d} _days)
  math(EXPR QUENDRIL_SOURCE_DATE_EPOCH "${_days} * 86400")
endif()
unset(_metainfo)
