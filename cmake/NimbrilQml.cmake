# Adds QML files of the current folder to the one QML module, nimbril_qml.
#
# Qt's own call, made from several folders, hangs the compiled-QML outputs of every folder but the
# first on a target that lives in that first folder, where CMake has no rule to make them: a clean
# build then fails on missing qmlcache sources. A target of this folder that depends on its own
# outputs gives them their rule.
function(nimbril_qml_files)
  qt_target_qml_sources(nimbril_qml QML_FILES ${ARGN})
  set(compiled)
  foreach(file IN LISTS ARGN)
    string(REGEX REPLACE "\\.(js|mjs|qml)$" "_\\1" name ${file})
    list(APPEND compiled "${CMAKE_CURRENT_BINARY_DIR}/.rcc/qmlcache/nimbril_qml_${name}.cpp")
  endforeach()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(MAKE_C_IDENTIFIER "${folder}" folder)
  add_custom_target(nimbril_qml_cachegen_${folder} DEPENDS ${compiled})
  add_dependencies(nimbril_qml nimbril_qml_cachegen_${folder})
endfunction()
