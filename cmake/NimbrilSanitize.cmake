if(NIMBRIL_SANITIZE)
  # float-cast-overflow is outside GCC's "undefined" group: a 1e400 or an infinity that reaches an
  # integer conversion must fail a test, not pass silently.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
