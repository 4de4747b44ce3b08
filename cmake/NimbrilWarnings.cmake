# Our own targets build with warnings on; third-party headers come in as system includes.
# NIMBRIL_WERROR makes every warning in our own code an error: the test configuration, which CI
# builds, turns it on so a new warning fails there instead of piling up; a developer's local
# `scripts/build run` keeps warnings as warnings.
option(NIMBRIL_WERROR "Treat warnings in our own targets as errors" OFF)
function(nimbril_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(NIMBRIL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
