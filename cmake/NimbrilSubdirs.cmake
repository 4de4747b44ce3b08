# Adds every direct sub-folder that has a CMakeLists.txt, in name order.
function(nimbril_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# A library of our own code: warnings on, includes rooted at the repository, compiled as unity
# batches (see NimbrilUnity.cmake). Static in the release build; shared in the test build
# (NIMBRIL_SHARED_LIBRARIES), where a hundred test programs would each copy the application.
function(nimbril_library name)
  add_library(${name} ${NIMBRIL_LIBRARY_TYPE} ${ARGN})
  # A test's own library (tests/) is never installed.
  set(tests_folder ${PROJECT_SOURCE_DIR}/tests)
  cmake_path(IS_PREFIX tests_folder "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE for_tests)
  if(NIMBRIL_SHARED_LIBRARIES AND NOT for_tests)
    install(TARGETS ${name} LIBRARY DESTINATION lib/nimbril)
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  nimbril_warnings(${name})
  nimbril_unity(${name})
endfunction()

# Test programs start each case through their own fork server (tests/support/forked): CTest runs
# every case as a process of its own, and each would load and relocate the application's
# libraries again. OFF runs the programs directly.
# Off by default: under the leak checker a forked case now and then reports a leak inside Qt at
# its exit, or the checker itself fails, which a case started directly has not shown.
option(NIMBRIL_FORKED_TESTS "Run each test case as a fork of its program, loaded once" OFF)
function(nimbril_forked_test target)
  if(NOT NIMBRIL_FORKED_TESTS)
    return()
  endif()
  target_link_libraries(${target} PRIVATE nimbril_fork_server)
  target_link_options(${target} PRIVATE LINKER:--wrap=main)
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/tests/run_forked_test)
  add_dependencies(${target} run_forked_test)
endfunction()

# A GoogleTest executable registered with CTest, one CTest entry per test suite, whose cases run
# in one process (nimbril_discover_suites). EACH_CASE: one entry, and one process, per test case,
# for a program whose cases start heavy (an X server, the whole application) or share what a
# process keeps (a module loaded once). OWN_MAIN: the test brings its main (to make the
# application object it needs). ENVIRONMENT: a further variable of its cases ("NAME=value");
# FIXTURES: the CTest fixture its cases need.
function(nimbril_test name)
  cmake_parse_arguments(T "OWN_MAIN;EACH_CASE" "" "SOURCES;LIBS;ENVIRONMENT;FIXTURES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock nimbril_test_exit_wait)
  if(NOT T_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  nimbril_warnings(${name})
  nimbril_unity_tests(${name})
  nimbril_test_precompiled_headers(${name})
  # The discovery flattens a property's list into separate arguments, so what is added goes in as
  # properties of one value each, ahead of the environment's list: one further variable, one
  # fixture.
  list(LENGTH T_ENVIRONMENT variables)
  list(LENGTH T_FIXTURES fixtures)
  if(variables GREATER 1 OR fixtures GREATER 1)
    message(FATAL_ERROR "nimbril_test(${name}): one ENVIRONMENT variable and one FIXTURES name at most")
  endif()
  set(properties)
  if(T_ENVIRONMENT)
    string(REGEX REPLACE "^([^=]*)=" "\\1=set:" modification "${T_ENVIRONMENT}")
    list(APPEND properties ENVIRONMENT_MODIFICATION "${modification}")
  endif()
  if(T_FIXTURES)
    list(APPEND properties FIXTURES_REQUIRED "${T_FIXTURES}")
  endif()
  nimbril_forked_test(${name})
  if(T_EACH_CASE)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
      PROPERTIES ${properties} ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=UTC;LC_ALL=C.UTF-8")
  else()
    nimbril_discover_suites(${name} ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=UTC;LC_ALL=C.UTF-8" ${properties})
  endif()
endfunction()

# Registers, when CTest starts, one entry per test suite of a GoogleTest program
# (cmake/NimbrilSuiteTests.cmake). ENVIRONMENT: the variables of every entry; ENVIRONMENT_MODIFICATION
# and FIXTURES_REQUIRED as CTest takes them; EACH_CASE_OF: a pattern of the suites whose cases get
# an entry each (suites of whole renders, which together would outlast an entry's time limit).
function(nimbril_discover_suites name)
  cmake_parse_arguments(D "" "ENVIRONMENT_MODIFICATION;FIXTURES_REQUIRED;EACH_CASE_OF" "ENVIRONMENT" ${ARGN})
  # Each property's value written whole, a list with its separators, as CTest reads it.
  set(properties "ENVIRONMENT [==[${D_ENVIRONMENT}]==]")
  if(D_ENVIRONMENT_MODIFICATION)
    string(APPEND properties " ENVIRONMENT_MODIFICATION [==[${D_ENVIRONMENT_MODIFICATION}]==]")
  endif()
  if(D_FIXTURES_REQUIRED)
    string(APPEND properties " FIXTURES_REQUIRED [==[${D_FIXTURES_REQUIRED}]==]")
  endif()
  get_target_property(executor ${name} CROSSCOMPILING_EMULATOR)
  if(NOT executor)
    set(executor "")
  endif()
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_include.cmake)
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_tests.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(EXECUTABLE [==[$<TARGET_FILE:${name}>]==])
set(EXECUTOR [==[${executor}]==])
set(WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(PROPERTIES [===[${properties}]===])
set(CTEST_FILE [==[${ctest_file}]==])
set(EACH_CASE_OF [==[${D_EACH_CASE_OF}]==])
if(EXISTS \"\${EXECUTABLE}\")
  if(NOT EXISTS \"\${CTEST_FILE}\" OR NOT \"\${CTEST_FILE}\" IS_NEWER_THAN \"\${EXECUTABLE}\" OR
     NOT \"\${CTEST_FILE}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\" OR
     NOT \"\${CTEST_FILE}\" IS_NEWER_THAN [==[${PROJECT_SOURCE_DIR}/cmake/NimbrilSuiteTests.cmake]==])
    include([==[${PROJECT_SOURCE_DIR}/cmake/NimbrilSuiteTests.cmake]==])
  endif()
  include(\"\${CTEST_FILE}\")
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# Sets a CTest property on test cases GoogleTest discovers (Suite.Name, as it lists them): read
# once they are listed. Called in the folder that discovers them, after their nimbril_test.
function(nimbril_tests_property tag property value)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${tag}.cmake)
  set(text "")
  foreach(test IN LISTS ARGN)
    string(APPEND text "set_tests_properties([[${test}]] PROPERTIES ${property} ${value})\n")
  endforeach()
  file(WRITE ${file} "${text}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# Test cases that must not run at the same time as each other (they bind one fixed port, say).
function(nimbril_tests_hold_lock lock)
  nimbril_tests_property(${lock}_lock RESOURCE_LOCK ${lock} ${ARGN})
endfunction()

# Test cases that run with no other test beside them: a film judged frame by frame, whose program
# drops frames when a full parallel run takes every processor.
function(nimbril_tests_run_alone tag)
  nimbril_tests_property(${tag}_alone RUN_SERIAL TRUE ${ARGN})
endfunction()

# Test cases that take longer than CTest's default limit (a render of many scenes under the
# sanitizers, beside a full parallel run).
function(nimbril_tests_time_limit seconds)
  nimbril_tests_property(time_limit_${seconds} TIMEOUT ${seconds} ${ARGN})
endfunction()

# Tests that read numbers under a decimal-comma locale. The locale is generated into the build
# tree (no system locale package needed) and the tests find it through LOCPATH.
function(nimbril_comma_locale_tests name)
  if(NOT TARGET nimbril_test_locales)
    find_program(NIMBRIL_LOCALEDEF localedef REQUIRED)
    set(folder ${CMAKE_BINARY_DIR}/test-locales)
    add_custom_command(OUTPUT ${folder}/de_DE.UTF-8/LC_NUMERIC
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${NIMBRIL_LOCALEDEF} -i de_DE -f UTF-8 ${folder}/de_DE.UTF-8
      COMMENT "Generating the de_DE.UTF-8 locale for the tests")
    add_custom_target(nimbril_test_locales DEPENDS ${folder}/de_DE.UTF-8/LC_NUMERIC)
    set_property(GLOBAL PROPERTY NIMBRIL_TEST_LOCPATH ${folder})
  endif()
  get_property(folder GLOBAL PROPERTY NIMBRIL_TEST_LOCPATH)
  add_dependencies(${name} nimbril_test_locales)
  target_compile_definitions(${name} PRIVATE NIMBRIL_TEST_LOCPATH="${folder}")
endfunction()

# QML view tests: offscreen, software rendering, scale 1 and 2 screens, the QML module started on
# fakes (tests/support). Every folder's view tests go into one executable, view_tests, made by
# nimbril_view_tests_executable() once all folders are read: each view test links the whole QML
# module and the application beneath it, so one executable per folder cost gigabytes of disk.
function(nimbril_view_tests)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  list(TRANSFORM T_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_property(GLOBAL APPEND PROPERTY NIMBRIL_VIEW_TEST_SOURCES ${T_SOURCES})
  set_property(GLOBAL APPEND PROPERTY NIMBRIL_VIEW_TEST_LIBS ${T_LIBS})
endfunction()

# The one view test executable, one CTest entry per test suite.
function(nimbril_view_tests_executable)
  get_property(sources GLOBAL PROPERTY NIMBRIL_VIEW_TEST_SOURCES)
  get_property(libs GLOBAL PROPERTY NIMBRIL_VIEW_TEST_LIBS)
  if(NOT sources)
    return()
  endif()
  list(REMOVE_DUPLICATES libs)
  add_executable(view_tests ${sources})
  target_link_libraries(view_tests PRIVATE ${libs} nimbril_view_test_support nimbril_test_exit_wait)
  target_include_directories(view_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(view_tests PRIVATE NIMBRIL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set_target_properties(view_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  nimbril_warnings(view_tests)
  nimbril_unity_tests(view_tests)
  nimbril_test_precompiled_headers(view_tests)
  nimbril_forked_test(view_tests)
  # The gallery's renders draw file scenes over the run's sample originals (tests/gallery/gallery_originals.h).
  nimbril_discover_suites(view_tests
    EACH_CASE_OF "^EveryFamily/GalleryRenderFamily$"
    ENVIRONMENT_MODIFICATION "NIMBRIL_TEST_GALLERY_ORIGINALS=set:${NIMBRIL_TEST_GALLERY_ORIGINALS}"
    FIXTURES_REQUIRED gallery_originals
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;TZ=UTC;LC_ALL=C.UTF-8")
endfunction()

# A module the program loads on first use (app/platform/modules): <build>/lib/nimbril/<name>.so,
# installed to lib/nimbril, built with the programs (TEST: a test's, in <build>/tests/modules). Only its factory is exported: its own code
# is hidden and the static libraries it links stay private to it (--exclude-libs), so none of
# their symbols stand in for the program's.
# Our static libraries are built as position-independent executables' code; a module's copy
# must be position-independent code, so each library it links (and theirs) is built so.
function(nimbril_position_independent target)
  if(NOT TARGET ${target})
    return()
  endif()
  get_target_property(imported ${target} IMPORTED)
  get_target_property(type ${target} TYPE)
  get_target_property(done ${target} POSITION_INDEPENDENT_CODE)
  if(imported OR done OR NOT type STREQUAL "STATIC_LIBRARY")
    return()
  endif()
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  get_target_property(dependencies ${target} LINK_LIBRARIES)
  foreach(dependency IN LISTS dependencies)
    nimbril_position_independent(${dependency})
  endforeach()
endfunction()

function(nimbril_module name)
  cmake_parse_arguments(M "TEST" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${M_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # The platform's core holds the log the module's entry sends to the program's.
  target_link_libraries(${name} PRIVATE ${M_LIBS} nimbril_platform)
  # Once every folder has defined its targets, the libraries linked later included.
  foreach(library IN LISTS M_LIBS ITEMS nimbril_platform)
    # (A deferred call reads its variables when it runs: the name is written in now.)
    cmake_language(EVAL CODE
      "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL nimbril_position_independent [[${library}]])")
  endforeach()
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib/nimbril
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  nimbril_warnings(${name})
  if(M_TEST)
    # A test's own module: beside the tests, never installed.
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/modules)
    return()
  endif()
  if(TARGET nimbril_programs)
    add_dependencies(nimbril_programs ${name})
  endif()
  install(TARGETS ${name} LIBRARY DESTINATION lib/nimbril)
endfunction()
