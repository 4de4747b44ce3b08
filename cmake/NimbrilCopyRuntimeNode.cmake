# Copies the Node.js that scripts/setup installed into the build's resources, mode 0755, when it
# is newer than the copy there. Without one, the application looks for Node.js on the machine.
if(NOT EXISTS "${SOURCE}")
  message(STATUS "No Node.js at ${SOURCE} (run scripts/setup); the runtime will look for one on the machine")
  return()
endif()
if(NOT EXISTS "${TARGET}" OR NOT "${TARGET}" IS_NEWER_THAN "${SOURCE}")
  get_filename_component(folder "${TARGET}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${SOURCE}" "${TARGET}.part")
  file(CHMOD "${TARGET}.part" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
  file(RENAME "${TARGET}.part" "${TARGET}")
endif()
