# Run by CPack after its staging install and before it builds the .deb (see
# CPACK_PRE_BUILD_SCRIPTS): the layout Debian gives games, and what its own
# packaging tools add besides, manual pages compressed and the changelog
# beside the copyright file.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

# Debian's games live in games/, not bin/: the program and its launcher move
# together (the launcher starts the game beside it), and the menu entry names
# the launcher by its full path, which no desktop session's PATH can miss.
file(MAKE_DIRECTORY "${root}/games")
foreach(program quarn quarn-launch)
  file(RENAME "${root}/bin/${program}" "${root}/games/${program}")
endforeach()
file(GLOB left "${root}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${root}/bin")
endif()
# As Debian's strip step leaves a program: without the compiler's notes.
execute_process(COMMAND "${CPACK_QUARN_OBJCOPY}" --remove-section=.comment --remove-section=.note
                        "${root}/games/quarn" COMMAND_ERROR_IS_FATAL ANY)
file(GLOB entries "${root}/share/applications/*.desktop")
foreach(entry IN LISTS entries)
  file(READ "${entry}" text)
  string(REGEX REPLACE "\nExec=quarn-launch" "\nExec=${CPACK_PACKAGING_INSTALL_PREFIX}/games/quarn-launch" text
         "${text}")
  file(WRITE "${entry}" "${text}")
endforeach()

file(GLOB pages "${root}/share/man/man*/*.[0-9]")
foreach(page IN LISTS pages)
  # -n leaves the name and time out of the gzip header: the same page always
  # gives the same bytes.
  execute_process(COMMAND gzip -9n "${page}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

set(doc "${root}/share/doc/${CPACK_PACKAGE_NAME}")
file(COPY_FILE "${CPACK_QUARN_CHANGELOG}" "${doc}/changelog")
execute_process(COMMAND gzip -9n "${doc}/changelog" COMMAND_ERROR_IS_FATAL ANY)
