# Run by CTest before the tests (nimbril_discover_suites): lists a GoogleTest program's cases and
# registers one CTest entry per test suite, which runs the suite's cases in one process. A case's
# own process cost a fifth of a second of loading, relocating and sanitizer set-up, many times
# what most cases take to run.
#
# Inputs: EXECUTABLE, EXECUTOR (a list, may be empty), WORKING_DIR, PROPERTIES (the properties of
# every entry, written as set_tests_properties takes them), CTEST_FILE (the file of entries written).

execute_process(
  COMMAND ${EXECUTOR} "${EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIR}"
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the cases of ${EXECUTABLE} failed (${result}):\n${listing}")
endif()

# A suite line names the suite and ends in "." (a typed suite's line adds "# TypeParam = ...");
# its cases follow, indented.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
# A suite instantiated over values ("Family/Suite") runs the same case over each value, often a
# whole render, so its cases together can outlast an entry's time limit: each gets its own entry.
set(entries)
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[^ ]" AND NOT line MATCHES "gtest_main")
    string(REGEX REPLACE "\\.( +#.*)?$" "" suite "${line}")
    if(NOT suite MATCHES "/")
      list(APPEND entries "${suite}.*")
    endif()
  elseif(suite MATCHES "/" AND line MATCHES "^  [^ ]")
    string(REGEX REPLACE "^  ([^ ]+).*$" "\\1" case "${line}")
    list(APPEND entries "${suite}.${case}")
  endif()
endforeach()

set(script "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "\\.\\*$" "" name "${entry}")
  # A suite none of whose cases ran (all skipped) counts as skipped; one whose other cases passed,
  # as passed.
  string(APPEND script "add_test([==[${name}]==] ${EXECUTOR} [==[${EXECUTABLE}]==] [==[--gtest_filter=${entry}]==])\n")
  string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==]"
    " SKIP_REGULAR_EXPRESSION [==[\\[  PASSED  \\] 0 tests\\.]==] ${PROPERTIES})\n")
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
