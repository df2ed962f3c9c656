# Builds the Debian package from the build tree (cpack -G DEB), unpacks it into a temporary root
# and checks what a user gets: exactly the files meant for the package (no test programs, no
# installer bootstrap, no libraries or headers), the fields and dependencies, icons of the sizes
# their folders name, metadata that finds its launcher, manual pages that render, and the
# unpacked quendril-cli computing the default entries. Also the licence and changelog, and no
# build folder inside the programs.
cmake_minimum_required(VERSION 3.25)

function(run)
  cmake_parse_arguments(R "" "OUT;DIR" "COMMAND" ${ARGN})
  execute_process(COMMAND ${R_COMMAND} WORKING_DIRECTORY ${R_DIR}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " cmd "${R_COMMAND}")
    message(FATAL_ERROR "${cmd} failed (${rc}):\n${out}\n${err}")
  endif()
  if(R_OUT)
    set(${R_OUT} "${out}" PARENT_SCOPE)
    set(${R_OUT}_ERR "${err}" PARENT_SCOPE)
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/run)
run(DIR ${WORK_DIR} COMMAND ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -G DEB -B ${WORK_DIR}/out)
file(GLOB debs ${WORK_DIR}/out/quendril_*.deb)
list(LENGTH debs n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "expected one quendril_*.deb, found: ${debs}")
endif()

# Control fields. The Qt libraries come from dpkg-shlibdeps; the fonts and the SQLite driver of
# the help collection are loaded at run time, so they are named by hand.
run(DIR ${WORK_DIR} OUT package COMMAND dpkg-deb -f ${debs} Package)
run(DIR ${WORK_DIR} OUT version COMMAND dpkg-deb -f ${debs} Version)
run(DIR ${WORK_DIR} OUT depends COMMAND dpkg-deb -f ${debs} Depends)
run(DIR ${WORK_DIR} OUT maintainer COMMAND dpkg-deb -f ${debs} Maintainer)
run(DIR ${WORK_DIR} OUT section COMMAND dpkg-deb -f ${debs} Section)
string(STRIP "${package}" package)
string(STRIP "${version}" version)
if(NOT package STREQUAL "quendril" OR NOT version MATCHES "^${VERSION}-[0-9]+$")
  message(SEND_ERROR "package '${package}' version '${version}', expected quendril ${VERSION}-N")
endif()
foreach(dep fonts-liberation libqt6sql6-sqlite libqt6core6 libqt6gui6 libqt6widgets6 libc6)
  if(NOT depends MATCHES "(^|, )${dep}( |,|$)")
    message(SEND_ERROR "Depends lacks ${dep}: ${depends}")
  endif()
endforeach()
if(maintainer MATCHES "^[ \n]*$" OR section MATCHES "^[ \n]*$")
  message(SEND_ERROR "Maintainer '${maintainer}' or Section '${section}' is empty")
endif()

set(root ${WORK_DIR}/root)
run(DIR ${WORK_DIR} COMMAND dpkg-deb -x ${debs} ${root})

# Every file in the package must be one of these; anything else (a test program, the bootstrap
# `install`, a static library, a header) is a new install rule to look at.
set(allowed
  "usr/bin/quendril"
  "usr/bin/quendril-cli"
  "usr/libexec/quendril/quendril-pdf"
  "usr/share/quendril/QUENDRIL\\.(qch|qhc)"
  "usr/share/quendril/schemas/[a-z-]+\\.schema\\.json"
  "usr/share/applications/quendril\\.desktop"
  "usr/share/metainfo/io\\.github\\.quendril\\.Quendril\\.metainfo\\.xml"
  "usr/share/icons/hicolor/[0-9]+x[0-9]+/apps/quendril\\.png"
  "usr/share/man/man1/quendril(-cli)?\\.1\\.gz"
  "usr/share/bash-completion/completions/quendril-cli"
  "usr/share/doc/quendril/(copyright|changelog\\.Debian\\.gz|NEWS\\.Debian\\.gz)")
set(required
  usr/bin/quendril usr/bin/quendril-cli usr/libexec/quendril/quendril-pdf
  usr/share/quendril/QUENDRIL.qch usr/share/quendril/QUENDRIL.qhc
  usr/share/quendril/schemas/show.schema.json usr/share/quendril/schemas/fields.schema.json
  usr/share/quendril/schemas/sweep-line.schema.json
  usr/share/applications/quendril.desktop
  usr/share/metainfo/io.github.quendril.Quendril.metainfo.xml
  usr/share/man/man1/quendril.1.gz usr/share/man/man1/quendril-cli.1.gz
  usr/share/bash-completion/completions/quendril-cli
  usr/share/doc/quendril/copyright usr/share/doc/quendril/changelog.Debian.gz
  usr/share/doc/quendril/NEWS.Debian.gz)
foreach(size 16 32 48 64 128 256)
  list(APPEND required usr/share/icons/hicolor/${size}x${size}/apps/quendril.png)
endforeach()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
foreach(f ${files})
  set(ok FALSE)
  foreach(pattern ${allowed})
    if(f MATCHES "^${pattern}$")
      set(ok TRUE)
    endif()
  endforeach()
  if(NOT ok)
    message(SEND_ERROR "the package holds ${f}, which is not meant to be installed")
  endif()
endforeach()
foreach(f ${required})
  if(NOT f IN_LIST files)
    message(SEND_ERROR "the package lacks ${f}")
  endif()
endforeach()

# The licence: the machine-readable copyright file covers every file under the GPL, version 3
# or later, whose text is the LICENSE of the sources. The changelog's newest entry is this
# package's version.
file(READ ${root}/usr/share/doc/quendril/copyright copyright)
if(NOT copyright MATCHES "^Format: https://www\\.debian\\.org/doc/packaging-manuals/copyright-format/1\\.0/\n"
   OR NOT copyright MATCHES "\nFiles: \\*\nCopyright: [^\n]+\nLicense: GPL-3\\.0-or-later\n"
   OR NOT copyright MATCHES "/usr/share/common-licenses/GPL-3")
  message(SEND_ERROR "the copyright file does not put the package under GPL-3.0-or-later:\n${copyright}")
endif()
file(READ ${SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "^[ ]*GNU GENERAL PUBLIC LICENSE\n[ ]*Version 3, 29 June 2007\n")
  message(SEND_ERROR "${SOURCE_DIR}/LICENSE is not the text of the GPL, version 3")
endif()
run(DIR ${WORK_DIR} COMMAND dpkg-parsechangelog -l ${root}/usr/share/doc/quendril/changelog.Debian.gz
                            -S Version OUT logged)
string(STRIP "${logged}" logged)
if(NOT logged STREQUAL version)
  message(SEND_ERROR "the changelog's newest entry is ${logged}, the package ${version}")
endif()
# An upgrade from 1.0.0 tells where the entries now live, in the news and in the changelog.
foreach(doc NEWS changelog)
  run(DIR ${WORK_DIR} OUT text COMMAND gzip -dc ${root}/usr/share/doc/quendril/${doc}.Debian.gz)
  string(REGEX REPLACE "[ \n]+" " " text "${text}")
  foreach(said "~/.local/share/quendril" "\\$XDG_DATA_HOME/quendril" "~/User.dat")
    if(NOT text MATCHES "${said}")
      message(SEND_ERROR "${doc}.Debian does not say ${said}:\n${text}")
    endif()
  endforeach()
endforeach()
# The news of this version comes first; that of 1.1.0-1, which moved the entries, stays.
run(DIR ${WORK_DIR} OUT news COMMAND dpkg-parsechangelog -l ${root}/usr/share/doc/quendril/NEWS.Debian.gz
                                      --format rfc822 --all)
string(REGEX MATCHALL "(^|\n)Version: [^\n]+" news "${news}")
list(TRANSFORM news REPLACE "^\n?Version: " "")
list(GET news 0 newest)
if(NOT newest STREQUAL version OR NOT "1.1.0-1" IN_LIST news)
  message(SEND_ERROR "NEWS.Debian's entries are of ${news}: expected ${version} first and 1.1.0-1")
endif()
# Its copy command works where the data folder is not there yet.
run(DIR ${WORK_DIR} OUT text COMMAND gzip -dc ${root}/usr/share/doc/quendril/NEWS.Debian.gz)
if(NOT text MATCHES "\n *mkdir -p -m 700 ~/\\.local/share/quendril\n *cp ~/User\\.dat ~/\\.local/share/quendril/User\\.dat\n")
  message(SEND_ERROR "NEWS.Debian does not make the data folder before copying into it:\n${text}")
endif()

# No folder of the build machine inside the programs (as bytes or as UTF-16 text): they find
# their help and PDF writer relative to themselves.
function(hex_of text wide out)
  set(hex "")
  string(LENGTH "${text}" n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE ${last})
    string(SUBSTRING "${text}" ${i} 1 c)
    string(HEX "${c}" h)
    string(APPEND hex "${h}")
    if(wide)
      string(APPEND hex "00")
    endif()
  endforeach()
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()
foreach(program usr/bin/quendril usr/bin/quendril-cli usr/libexec/quendril/quendril-pdf)
  file(READ ${root}/${program} bytes HEX)
  foreach(folder ${SOURCE_DIR} ${BUILD_DIR})
    foreach(wide FALSE TRUE)
      hex_of("${folder}" ${wide} pattern)
      # A match counts at a byte boundary (an even position of the hex text).
      set(text "${bytes}")
      while(TRUE)
        string(FIND "${text}" "${pattern}" at)
        if(at LESS 0)
          break()
        endif()
        math(EXPR odd "${at} % 2")
        if(NOT odd)
          message(SEND_ERROR "${program} holds the build machine's folder ${folder}")
          break()
        endif()
        math(EXPR at "${at} + 1")
        string(SUBSTRING "${text}" ${at} -1 text)
      endwhile()
    endforeach()
  endforeach()
endforeach()

# A PNG's width and height are the two 32-bit big-endian numbers after the IHDR tag.
foreach(f ${files})
  if(f MATCHES "/([0-9]+)x([0-9]+)/apps/[^/]+\\.png$")
    set(want "${CMAKE_MATCH_1}x${CMAKE_MATCH_2}")
    file(READ ${root}/${f} head LIMIT 24 HEX)
    string(SUBSTRING "${head}" 0 16 magic)
    string(SUBSTRING "${head}" 32 8 w)
    string(SUBSTRING "${head}" 40 8 h)
    math(EXPR w "0x${w}")
    math(EXPR h "0x${h}")
    if(NOT magic STREQUAL "89504e470d0a1a0a" OR NOT "${w}x${h}" STREQUAL want)
      message(SEND_ERROR "${f} is not a ${want} PNG (${w}x${h})")
    endif()
  endif()
endforeach()

# The metadata as installed: valid, and its launchable names the installed desktop entry.
run(DIR ${WORK_DIR} COMMAND appstreamcli validate-tree --no-net ${root})
run(DIR ${WORK_DIR} COMMAND desktop-file-validate ${root}/usr/share/applications/quendril.desktop)

# The manual pages render without warnings and describe the commands.
foreach(page quendril quendril-cli)
  run(DIR ${WORK_DIR} OUT text COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 MAN_KEEP_FORMATTING=
      man --warnings -l -P cat ${root}/usr/share/man/man1/${page}.1.gz)
  if(NOT text_ERR STREQUAL "")
    message(SEND_ERROR "man ${page}: ${text_ERR}")
  endif()
  string(TOUPPER ${page} title)
  if(NOT text MATCHES "^${title}\\(1\\)")
    message(SEND_ERROR "man ${page} does not start with its title:\n${text}")
  endif()
  if(page STREQUAL "quendril-cli")
    foreach(word "quendril-cli show" "quendril-cli report" "quendril-cli chart" "--user-data FILE"
                 "--json" "--pdf FILE" "EXIT STATUS")
      string(FIND "${text}" "${word}" at)
      if(at LESS 0)
        message(SEND_ERROR "man quendril-cli does not mention '${word}'")
      endif()
    endforeach()
  endif()
endforeach()

# The unpacked program, in an empty folder: the defaults of a new user data file.
run(DIR ${WORK_DIR}/run OUT json COMMAND ${root}/usr/bin/quendril-cli show --json)
string(JSON basic ERROR_VARIABLE json_error GET "${json}" text lbl_BasicPay)
if(json_error OR NOT basic STREQUAL "$1959.60")
  message(SEND_ERROR "unpacked quendril-cli show --json: lbl_BasicPay '${basic}' ${json_error}\n${json}")
endif()

# The unpacked command line finds its PDF writer in the package's libexec folder.
run(DIR ${WORK_DIR}/run COMMAND ${root}/usr/bin/quendril-cli chart active --pdf chart.pdf)
if(NOT EXISTS ${WORK_DIR}/run/chart.pdf)
  message(SEND_ERROR "unpacked quendril-cli chart --pdf wrote no chart.pdf")
endif()

# The unpacked programs name the package's version.
foreach(program quendril-cli quendril)
  run(DIR ${WORK_DIR}/run OUT said COMMAND ${root}/usr/bin/${program} --version)
  if(NOT said STREQUAL "${program} ${VERSION}\n")
    message(SEND_ERROR "unpacked ${program} --version says '${said}', the package is ${VERSION}")
  endif()
endforeach()
