# Our own targets build with warnings on; third-party headers come in as system includes.
function(nimbril_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
endfunction()
