# cmake -DIN=<Debian copyright file> -DGPL=<GPL-2 text> -DOUT=<fonts folder> -P fonts_licence.cmake
# writes OUT/LICENSE.txt (the copyright file, naming the GPL-2 text beside it) and OUT/GPL-2.txt.
file(READ ${IN} _text)
string(REGEX REPLACE "can be found in[ \n]*`/usr/share/common-licenses/GPL-2'"
       "is in GPL-2.txt beside this file" _text "${_text}")
if(_text MATCHES "common-licenses")
  message(FATAL_ERROR "${IN} names a licence by a path this script does not replace")
endif()
file(WRITE ${OUT}/LICENSE.txt "${_text}")
configure_file(${GPL} ${OUT}/GPL-2.txt COPYONLY)
