# quendril_civil_days(Y M D OUT): the days from 1970-01-01 to a date of the proleptic Gregorian
# calendar, for the release date of packaging/release.cmake and the dates of the changelog.
include_guard(GLOBAL)

# Days since 1970-01-01 of a proleptic Gregorian date (years counted from March).
function(quendril_civil_days y m d out)
  if(m LESS_EQUAL 2)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR era "${y} / 400")
  math(EXPR yoe "${y} - ${era} * 400")
  if(m GREATER 2)
    math(EXPR mp "${m} - 3")
  else()
    math(EXPR mp "${m} + 9")
  endif()
  math(EXPR doy "(153 * ${mp} + 2) / 5 + ${d} - 1")
  math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
  math(EXPR days "${era} * 146097 + ${doe} - 719468")
  set(${out} ${days} PARENT_SCOPE)
endfunction()
