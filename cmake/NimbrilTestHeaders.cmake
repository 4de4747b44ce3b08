# Precompiled headers for the test programs: most of a small test unit's compile time is spent
# reading GoogleTest, GoogleMock, the standard library and Qt's core headers again. They are
# compiled once for the whole build, by two targets in tests/ that take the test programs' own
# options, and every test program reuses one of them.
#
# The compiler takes a precompiled header only from a compilation with the same position-
# independence: Qt's targets compile position-independent code, so a program that sees Qt (its
# link libraries carry Qt's compile options) reuses the Qt header set, any other the plain one.
# A mismatch is an error (-Winvalid-pch with -Werror), never a silent slow compile.
# -DNIMBRIL_TEST_PRECOMPILED_HEADERS=OFF compiles every test file with its own includes only (to
# check them).
option(NIMBRIL_TEST_PRECOMPILED_HEADERS "Compile the test programs over shared precompiled headers" ON)

set(NIMBRIL_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h> <algorithm> <chrono> <cmath> <filesystem>
  <fstream> <functional> <limits> <map> <memory> <optional> <set> <string> <thread> <vector>)
set(NIMBRIL_TEST_QT_HEADERS <QByteArray> <QCoreApplication> <QEventLoop> <QObject> <QString>
  <QStringList> <QTimer> <QVariant>)

# The two targets that make the headers, in tests/ (where the tests' compile options apply).
function(nimbril_test_header_targets source)
  if(NOT NIMBRIL_TEST_PRECOMPILED_HEADERS)
    return()
  endif()
  add_library(nimbril_test_headers OBJECT ${source})
  target_link_libraries(nimbril_test_headers PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(nimbril_test_headers PRIVATE ${NIMBRIL_TEST_HEADERS})
  nimbril_warnings(nimbril_test_headers)
  if(NIMBRIL_APP)
    add_library(nimbril_test_qt_headers OBJECT ${source})
    target_link_libraries(nimbril_test_qt_headers PRIVATE GTest::gtest GTest::gmock Qt6::Core)
    target_precompile_headers(nimbril_test_qt_headers PRIVATE ${NIMBRIL_TEST_HEADERS} ${NIMBRIL_TEST_QT_HEADERS})
    nimbril_warnings(nimbril_test_qt_headers)
  endif()
endfunction()

# The header set `target` can reuse, into `out`: `qt` when it compiles with Qt's options (Qt is
# among its link libraries or the public ones of a library it links; link-only ones carry no
# compile options), `plain` otherwise, and nothing when a library's options define what the
# standard headers read (-pthread, a _NAME), which would make either set unusable, or may.
function(nimbril_test_header_set target out)
  set(seen)
  set(pending ${target})
  set(qt FALSE)
  set(foreign FALSE)
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(current MATCHES "^Qt6?::")
      set(qt TRUE)
      continue()
    endif()
    if(NOT TARGET ${current})
      # An imported target of another folder (a pkg-config package's) cannot be read from here:
      # its options are not known, so no set is reused. GoogleTest's are the sets' own.
      if(current MATCHES "::" AND NOT current MATCHES "^GTest::")
        set(foreign TRUE)
      endif()
      continue()
    endif()
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      list(APPEND pending ${aliased})
      continue()
    endif()
    set(libraries)
    if(current STREQUAL target)
      get_target_property(libraries ${current} LINK_LIBRARIES)
    else()
      get_target_property(options ${current} INTERFACE_COMPILE_OPTIONS)
      get_target_property(definitions ${current} INTERFACE_COMPILE_DEFINITIONS)
      foreach(option IN LISTS options definitions)
        if(option MATCHES "^(-pthread|-D_|_)")
          set(foreign TRUE)
        endif()
      endforeach()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    foreach(library IN LISTS libraries interface)
      if(library AND NOT library MATCHES "^\\$<LINK_ONLY:" AND NOT library MATCHES "^::@")
        list(APPEND pending ${library})
      endif()
    endforeach()
  endwhile()
  if(foreign)
    set(${out} "" PARENT_SCOPE)
  elseif(qt)
    set(${out} qt PARENT_SCOPE)
  else()
    set(${out} plain PARENT_SCOPE)
  endif()
endfunction()

# A test program's reuse of the headers is set once every folder is read (its libraries may be
# linked later).
function(nimbril_test_precompiled_headers target)
  if(NIMBRIL_TEST_PRECOMPILED_HEADERS)
    set_property(GLOBAL APPEND PROPERTY NIMBRIL_TEST_HEADER_USERS ${target})
  endif()
endfunction()

function(nimbril_test_reuse_headers)
  get_property(targets GLOBAL PROPERTY NIMBRIL_TEST_HEADER_USERS)
  foreach(target IN LISTS targets)
    nimbril_test_header_set(${target} set)
    if(set STREQUAL "qt")
      target_precompile_headers(${target} REUSE_FROM nimbril_test_qt_headers)
    elseif(set STREQUAL "plain")
      target_precompile_headers(${target} REUSE_FROM nimbril_test_headers)
    endif()
  endforeach()
endfunction()
