# Run by CTest before the tests (nimbril_discover_suites): lists a GoogleTest program's cases and
# registers one CTest entry per test suite, which runs the suite's cases in one process. A case's
# own process cost a fifth of a second of loading, relocating and sanitizer set-up, many times
# what most cases take to run.
#
# Inputs: EXECUTABLE, EXECUTOR (a list, may be empty), WORKING_DIR, PROPERTIES (the properties of
# every entry, written as set_tests_properties takes them), CTEST_FILE (the file of entries written),
# EACH_CASE_OF (a pattern of suite names, may be empty).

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
# The suites EACH_CASE_OF names (whole renders, which together can outlast an entry's time limit)
# get an entry per case.
set(entries)
set(suite "")
set(each_case FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^[^ ]" AND NOT line MATCHES "gtest_main")
    string(REGEX REPLACE "\\.( +#.*)?$" "" suite "${line}")
    set(each_case FALSE)
    if(EACH_CASE_OF AND suite MATCHES "${EACH_CASE_OF}")
      set(each_case TRUE)
    else()
      list(APPEND entries "${suite}.*")
    endif()
  elseif(each_case AND line MATCHES "^  [^ ]")
    string(REGEX REPLACE "^  ([^ ]+).*$" "\\1" case "${line}")
    list(APPEND entries "${suite}.${case}")
  endif()
endforeach()

# A suite none of whose cases ran (all skipped) counts as skipped; one whose other cases passed,
# as passed. The skipped list must end the output: a case that failed prints "0 tests" passed too,
# and a skip matched over it would count the failure as skipped.
set(nl "\n")
set(all_skipped "\\[  PASSED  \\] 0 tests\\.${nl}\\[  SKIPPED \\] [0-9]+ tests?, listed below:${nl}(\\[  SKIPPED \\] [^${nl}]*${nl})*$")
set(script "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "\\.\\*$" "" name "${entry}")
  string(APPEND script "add_test([==[${name}]==] ${EXECUTOR} [==[${EXECUTABLE}]==] [==[--gtest_filter=${entry}]==])\n")
  string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==]"
    " SKIP_REGULAR_EXPRESSION [==[${all_skipped}]==] ${PROPERTIES})\n")
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
