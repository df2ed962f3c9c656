# Run at build time (cmake -P) once every file of the site is made:
#   -DSITE=<site folder> -DSOURCE=<web folder>
# writes SITE/sw.js (the offline worker, with the list of the site's files and a build name
# that is the digest of their contents) and SITE/_headers (the headers a static host sends:
# the page's Content-Security-Policy from index.html, with what only a header can say).
file(GLOB_RECURSE _files RELATIVE ${SITE} ${SITE}/*)
list(FILTER _files EXCLUDE REGEX "^(sw\\.js|_headers)$")
list(SORT _files)
set(_digests "")
set(_list "'./'")
foreach(_f ${_files})
  file(SHA256 ${SITE}/${_f} _d)
  string(APPEND _digests "${_d} ${_f}\n")
  string(APPEND _list ", '${_f}'")
endforeach()
string(SHA256 _build "${_digests}")
string(SUBSTRING ${_build} 0 16 QUENDRIL_SITE_BUILD)
set(QUENDRIL_SITE_FILES "${_list}")
configure_file(${SOURCE}/sw.js.in ${SITE}/sw.js @ONLY)

file(READ ${SITE}/index.html _index)
if(NOT _index MATCHES "http-equiv=\"Content-Security-Policy\" content=\"([^\"]*)\"")
  message(FATAL_ERROR "index.html names no Content-Security-Policy")
endif()
set(_csp "${CMAKE_MATCH_1}")
file(WRITE ${SITE}/_headers
"# The headers every file of the site is sent with, in the format Netlify, Cloudflare Pages and
# tools/serve-web.py read; give them to any other static host in its own way. A page cannot
# forbid framing or sniffing itself: only these headers can.
/*
  Content-Security-Policy: ${_csp}; frame-ancestors 'none'
  X-Content-Type-Options: nosniff
")
