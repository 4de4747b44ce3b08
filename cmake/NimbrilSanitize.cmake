if(NIMBRIL_SANITIZE)
  # float-cast-overflow is outside GCC's "undefined" group: a 1e400 or an infinity that reaches an
  # integer conversion must fail a test, not pass silently.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
  # No red zones around globals: every string literal would get one, with a descriptor the loader
  # relocates in each of the thousands of test processes (two thirds of the libraries' relocations
  # and most of a test's start). Indexing past a global array is still caught, by UBSan's bounds
  # check; heap and stack stay fully guarded.
  include(CheckCXXCompilerFlag)
  check_cxx_compiler_flag(--param=asan-globals=0 NIMBRIL_ASAN_GLOBALS_PARAM)
  if(NIMBRIL_ASAN_GLOBALS_PARAM)
    add_compile_options(--param=asan-globals=0)
  endif()
endif()
