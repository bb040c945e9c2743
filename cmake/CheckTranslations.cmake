# cmake -P CheckTranslations.cmake FILE.ts...
# Fails when a translation has unfinished entries (type="unfinished"), naming the file and how
# many. Entries the sources no longer have (obsolete, vanished) are not counted.
set(failed FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE 3 ${last})
  set(ts "${CMAKE_ARGV${i}}")
  if(NOT EXISTS "${ts}")
    message(SEND_ERROR "${ts}: no such translation")
    set(failed TRUE)
    continue()
  endif()
  file(READ "${ts}" text)
  string(REGEX MATCHALL "<translation[^>]*type=\"unfinished\"" unfinished "${text}")
  list(LENGTH unfinished count)
  if(count GREATER 0)
    message(SEND_ERROR "${ts}: ${count} unfinished entries; translate them "
                       "(Qt Linguist or the file itself) and remove type=\"unfinished\"")
    set(failed TRUE)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "Unfinished translations")
endif()
