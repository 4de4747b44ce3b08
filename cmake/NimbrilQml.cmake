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

# The sanitized build compiles the QML module's generated units, the compiled QML (a third of the
# module's compile time) and the type registrations, without the sanitizers' instrumentation: they
# are Qt's code made from our QML and headers, and every call they make into our own code lands in
# the module's instrumented objects. Per-file options would take them out of the unity batches, so
# they move into an object library of their own, batched there. Its objects link after the
# module's own, so an inline function of our headers that both compile is linked from an
# instrumented copy. Called at the end of app/, once Qt and every folder have added their files.
function(nimbril_qml_generated_apart)
  if(NOT NIMBRIL_SANITIZE OR NOT NIMBRIL_SHARED_LIBRARIES OR NOT TARGET nimbril_qml)
    return()
  endif()
  get_target_property(sources nimbril_qml SOURCES)
  set(kept)
  set(generated)
  foreach(source IN LISTS sources)
    if(source MATCHES "/\\.rcc/qmlcache/[^/]+\\.cpp$" OR source MATCHES "/nimbril_qml_qmltyperegistrations\\.cpp$")
      list(APPEND generated ${source})
    else()
      list(APPEND kept ${source})
    endif()
  endforeach()
  if(NOT generated)
    return()
  endif()
  # The generated units see what the module's own see (its libraries' headers, as system headers
  # where those are) and wait for what it waits for (the compiled QML of each folder).
  set(dependencies nimbril_qml_qmltyperegistration)
  get_target_property(added nimbril_qml MANUALLY_ADDED_DEPENDENCIES)
  foreach(dependency IN LISTS added)
    if(TARGET ${dependency})
      list(APPEND dependencies ${dependency})
    endif()
  endforeach()
  get_target_property(linked nimbril_qml LINK_LIBRARIES)
  set(libraries)
  foreach(library IN LISTS linked)
    if(TARGET ${library})
      list(APPEND libraries ${library})
    endif()
  endforeach()
  set_property(TARGET nimbril_qml PROPERTY SOURCES ${kept})
  add_library(nimbril_qml_generated OBJECT ${generated})
  set_target_properties(nimbril_qml_generated PROPERTIES POSITION_INDEPENDENT_CODE ON
    UNITY_BUILD ${NIMBRIL_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE ${NIMBRIL_UNITY_BATCH_SIZE})
  target_include_directories(nimbril_qml_generated PRIVATE $<TARGET_PROPERTY:nimbril_qml,INCLUDE_DIRECTORIES>)
  target_compile_definitions(nimbril_qml_generated PRIVATE $<TARGET_PROPERTY:nimbril_qml,COMPILE_DEFINITIONS>)
  target_compile_options(nimbril_qml_generated PRIVATE $<TARGET_PROPERTY:nimbril_qml,COMPILE_OPTIONS> -fno-sanitize=all)
  target_link_libraries(nimbril_qml_generated PRIVATE ${libraries})
  add_dependencies(nimbril_qml_generated ${dependencies})
  # Linked as its objects, not as a target: the module's moc step waits for every target the
  # module links, and these units wait for that step's type information.
  target_link_libraries(nimbril_qml PRIVATE $<TARGET_OBJECTS:nimbril_qml_generated>)
endfunction()
