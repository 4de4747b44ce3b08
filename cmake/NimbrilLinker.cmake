# Links with lld when the compiler can use it: the tests are a hundred sanitized programs, and
# lld links each in a fraction of the processor time of the default linker. NIMBRIL_LINKER
# picks another (`mold`, or `default` for the compiler's own choice).
include(CheckLinkerFlag)
set(NIMBRIL_LINKER lld CACHE STRING "Linker the compiler is told to use (lld, mold, or default)")
if(NOT NIMBRIL_LINKER STREQUAL "default")
  check_linker_flag(CXX "-fuse-ld=${NIMBRIL_LINKER}" NIMBRIL_LINKER_WORKS_${NIMBRIL_LINKER})
  if(NIMBRIL_LINKER_WORKS_${NIMBRIL_LINKER})
    add_link_options(-fuse-ld=${NIMBRIL_LINKER})
  else()
    message(STATUS "Linker ${NIMBRIL_LINKER} not usable; linking with the compiler's default")
  endif()
endif()
