# The linker. The sanitized test programs are some hundred megabytes each,
# and ld.bfd takes seconds for every one of them, mostly on a single core;
# mold (or else lld) links the same in a fraction of that time. A machine
# with neither links with the compiler's default linker.
#   -DTMATE_LINKER=<name> picks one, -DTMATE_LINKER=default keeps the default.
set(TMATE_LINKER "" CACHE STRING "Linker for -fuse-ld= (empty: mold or lld where available)")
if(TMATE_LINKER STREQUAL "default")
  return()
endif()
include(CheckLinkerFlag)
if(TMATE_LINKER)
  set(candidates ${TMATE_LINKER})
else()
  set(candidates mold lld)
endif()
foreach(linker IN LISTS candidates)
  check_linker_flag(CXX -fuse-ld=${linker} TMATE_HAS_LINKER_${linker})
  if(TMATE_HAS_LINKER_${linker})
    add_link_options(-fuse-ld=${linker})
    return()
  endif()
endforeach()
if(TMATE_LINKER)
  message(FATAL_ERROR "TMATE_LINKER=${TMATE_LINKER}: the compiler cannot link with it")
endif()
