# The site's files besides the core: the page's own sources, the fonts, the help pages (the
# same sources as the window's help, with the pay tables generated from the engine) and the
# licences. Every file is copied when it changes; nothing is fetched from anywhere.
set(_site_src ${CMAKE_CURRENT_SOURCE_DIR}/site)
file(GLOB_RECURSE _site_files CONFIGURE_DEPENDS RELATIVE ${_site_src} ${_site_src}/*)
set(_site_outputs)
foreach(_f ${_site_files})
  add_custom_command(OUTPUT ${QUENDRIL_SITE}/${_f}
    COMMAND ${CMAKE_COMMAND} -E copy ${_site_src}/${_f} ${QUENDRIL_SITE}/${_f}
    DEPENDS ${_site_src}/${_f} VERBATIM)
  list(APPEND _site_outputs ${QUENDRIL_SITE}/${_f})
endforeach()

# The about box's version (major.minor), from the project's one version.
file(CONFIGURE OUTPUT ${QUENDRIL_SITE}/js/version.js
  CONTENT "export const Version = '${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}';\n" @ONLY)

# The icon browsers ask for at the site's root (the help pages name none).
add_custom_command(OUTPUT ${QUENDRIL_SITE}/favicon.ico
  COMMAND ${CMAKE_COMMAND} -E copy ${_site_src}/img/emblem.svg ${QUENDRIL_SITE}/favicon.ico
  DEPENDS ${_site_src}/img/emblem.svg VERBATIM)
list(APPEND _site_outputs ${QUENDRIL_SITE}/favicon.ico)

# Liberation Sans and Mono have the metrics of Arial and Courier New, as the window uses them.
set(QUENDRIL_FONT_DIR /usr/share/fonts/truetype/liberation CACHE PATH "Liberation fonts (Debian fonts-liberation)")
foreach(_font LiberationSans-Regular LiberationSans-Bold LiberationMono-Regular LiberationMono-Bold)
  add_custom_command(OUTPUT ${QUENDRIL_SITE}/fonts/${_font}.ttf
    COMMAND ${CMAKE_COMMAND} -E copy ${QUENDRIL_FONT_DIR}/${_font}.ttf ${QUENDRIL_SITE}/fonts/${_font}.ttf
    DEPENDS ${QUENDRIL_FONT_DIR}/${_font}.ttf VERBATIM)
  list(APPEND _site_outputs ${QUENDRIL_SITE}/fonts/${_font}.ttf)
endforeach()
# The fonts' licence: Debian's copyright file, which names the GPL-2 by its path on a Debian
# machine, and that licence's text itself beside it (the site goes to hosts that have neither).
set(_gpl2 /usr/share/common-licenses/GPL-2)
add_custom_command(OUTPUT ${QUENDRIL_SITE}/fonts/LICENSE.txt ${QUENDRIL_SITE}/fonts/GPL-2.txt
  COMMAND ${CMAKE_COMMAND} -DIN=/usr/share/doc/fonts-liberation/copyright -DGPL=${_gpl2}
          -DOUT=${QUENDRIL_SITE}/fonts -P ${CMAKE_CURRENT_SOURCE_DIR}/fonts_licence.cmake
  DEPENDS /usr/share/doc/fonts-liberation/copyright ${_gpl2} ${CMAKE_CURRENT_SOURCE_DIR}/fonts_licence.cmake VERBATIM)
add_custom_command(OUTPUT ${QUENDRIL_SITE}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${QUENDRIL_ROOT}/LICENSE ${QUENDRIL_SITE}/LICENSE.txt
  DEPENDS ${QUENDRIL_ROOT}/LICENSE VERBATIM)
list(APPEND _site_outputs ${QUENDRIL_SITE}/fonts/LICENSE.txt ${QUENDRIL_SITE}/fonts/GPL-2.txt ${QUENDRIL_SITE}/LICENSE.txt)

# The help topics, as the window's help compiles them.
set(_topics_src ${QUENDRIL_ROOT}/help/topics)
file(GLOB _topic_files CONFIGURE_DEPENDS RELATIVE ${_topics_src} ${_topics_src}/*)
list(FILTER _topic_files EXCLUDE REGEX "\\.in$")
foreach(_f ${_topic_files})
  add_custom_command(OUTPUT ${QUENDRIL_SITE}/help/${_f}
    COMMAND ${CMAKE_COMMAND} -E copy ${_topics_src}/${_f} ${QUENDRIL_SITE}/help/${_f}
    DEPENDS ${_topics_src}/${_f} VERBATIM)
  list(APPEND _site_outputs ${QUENDRIL_SITE}/help/${_f})
endforeach()
# The pay tables page from the engine's own tables, by the window's generator run under node.
add_executable(make_pay_tables ${QUENDRIL_ROOT}/help/make_pay_tables.cpp)
target_link_libraries(make_pay_tables PRIVATE quendril_core)
target_link_options(make_pay_tables PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1 -sNODERAWFS=1)
set_target_properties(make_pay_tables PROPERTIES SUFFIX ".js")
find_program(QUENDRIL_NODE NAMES node nodejs REQUIRED)
add_custom_command(OUTPUT ${QUENDRIL_SITE}/help/pay-tables.html
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUENDRIL_SITE}/help
  COMMAND ${QUENDRIL_NODE} $<TARGET_FILE:make_pay_tables> ${_topics_src}/pay-tables.html.in
          ${QUENDRIL_SITE}/help/pay-tables.html
  DEPENDS make_pay_tables ${_topics_src}/pay-tables.html.in VERBATIM)
list(APPEND _site_outputs ${QUENDRIL_SITE}/help/pay-tables.html)

# Last, from every file above: the offline worker with its list of files and build name, and
# the headers file for static hosts.
add_custom_command(OUTPUT ${QUENDRIL_SITE}/sw.js ${QUENDRIL_SITE}/_headers
  COMMAND ${CMAKE_COMMAND} -DSITE=${QUENDRIL_SITE} -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/site_files.cmake
  DEPENDS ${_site_outputs} quendril-core ${QUENDRIL_SITE}/js/quendril-core.js
          ${CMAKE_CURRENT_SOURCE_DIR}/sw.js.in ${CMAKE_CURRENT_SOURCE_DIR}/site_files.cmake VERBATIM)
add_custom_target(quendril_site ALL DEPENDS ${_site_outputs} ${QUENDRIL_SITE}/sw.js quendril-core)
