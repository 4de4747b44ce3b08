# Unity batches for our libraries: the sanitized debug build spends most of its time compiling
# the same inline code of the standard library, JSON, ICU and Qt headers again in every file;
# a batch of files compiled as one unit emits that code once.
#
# Files of one library are batched together, so two of them must not define the same name at
# file scope (in an anonymous namespace or as a static function). A file that keeps such a name
# goes into cmake/unity_alone.txt (path from the repository root, one a line): it is then
# compiled on its own. -DNIMBRIL_UNITY_BUILD=OFF compiles every file on its own (to check a
# file's includes).
#
# Test programs are batched too, but their files share names like `Case` by design: each
# program's files are sorted into groups by cmake/unity_groups.py, which keeps apart two files
# that declare one name at file scope or where one uses a name the other declares. Groups are
# made anew at every configure (scripts/build configures each time).
option(NIMBRIL_UNITY_BUILD "Compile our libraries in unity batches" ON)
set(NIMBRIL_UNITY_BATCH_SIZE 16 CACHE STRING "Files per unity batch")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/unity_alone.txt)

function(nimbril_unity target)
  if(NIMBRIL_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${NIMBRIL_UNITY_BATCH_SIZE})
    set_property(GLOBAL APPEND PROPERTY NIMBRIL_UNITY_TARGETS ${target})
  endif()
endfunction()

# The files of cmake/unity_alone.txt, as absolute paths, into `out`.
function(nimbril_unity_alone_files out)
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/unity_alone.txt alone REGEX "^[^#]")
  list(TRANSFORM alone STRIP)
  list(TRANSFORM alone PREPEND ${PROJECT_SOURCE_DIR}/)
  set(${out} ${alone} PARENT_SCOPE)
endfunction()

# A test program's files are grouped once every folder is read (sources may be added later).
function(nimbril_unity_tests target)
  if(NIMBRIL_UNITY_BUILD)
    set_property(GLOBAL APPEND PROPERTY NIMBRIL_UNITY_TEST_TARGETS ${target})
  endif()
endfunction()

set(NIMBRIL_UNITY_TEST_BATCH_SIZE 32 CACHE STRING "Most files per test program's unity group")
find_package(Python3 COMPONENTS Interpreter)

function(nimbril_unity_group_tests)
  get_property(targets GLOBAL PROPERTY NIMBRIL_UNITY_TEST_TARGETS)
  if(NOT targets OR NOT Python3_Interpreter_FOUND)
    return()
  endif()
  nimbril_unity_alone_files(alone)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    set(paths)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} NORMALIZE OUTPUT_VARIABLE path)
      if(path MATCHES "\\.(cpp|cc|cxx)$" AND NOT path IN_LIST alone AND EXISTS ${path})
        list(APPEND paths ${path})
      endif()
    endforeach()
    if(NOT paths)
      continue()
    endif()
    execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/unity_groups.py
        ${NIMBRIL_UNITY_TEST_BATCH_SIZE} ${paths}
      OUTPUT_VARIABLE groups RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cmake/unity_groups.py could not group the files of ${target}")
    endif()
    string(REPLACE "\n" ";" groups "${groups}")
    foreach(line IN LISTS groups)
      if(line STREQUAL "")
        continue()
      endif()
      string(REGEX MATCH "^(.*)\\|([^|]*)$" _ "${line}")
      if(NOT CMAKE_MATCH_2 STREQUAL "alone")
        set_source_files_properties(${CMAKE_MATCH_1} TARGET_DIRECTORY ${target}
          PROPERTIES UNITY_GROUP ${target}_${CMAKE_MATCH_2})
      endif()
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  endforeach()
endfunction()

# Called once every folder is read: sets the files of unity_alone.txt apart in every batched
# target (a target's sources may come from several folders, as the QML module's do).
function(nimbril_unity_set_apart)
  nimbril_unity_alone_files(alone)
  get_property(targets GLOBAL PROPERTY NIMBRIL_UNITY_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    set(matched)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} NORMALIZE OUTPUT_VARIABLE path)
      if(path IN_LIST alone)
        list(APPEND matched ${path})
      endif()
    endforeach()
    if(matched)
      set_source_files_properties(${matched} TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
