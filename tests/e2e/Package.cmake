# The Debian package of the build: packed by CPack, unpacked into a fresh root, and the game
# installed in it runs headless to a screenshot. BUILD is the build tree.
find_program(DPKG_DEB dpkg-deb)
if(NOT DPKG_DEB)
  message("SKIPPED: dpkg-deb is missing, so there is no Debian package to make")
  return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/Game.cmake)

execute_process(COMMAND cpack --config "${BUILD}/CPackConfig.cmake" -B "${WORK}/cpack" RESULT_VARIABLE code
                OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB deb "${WORK}/cpack/zarnelo_*.deb")
if(NOT code EQUAL 0 OR NOT deb)
  message(FATAL_ERROR "cpack made no package (${code}):\n${out}")
endif()

execute_process(COMMAND "${DPKG_DEB}" --field "${deb}" Depends OUTPUT_VARIABLE depends)
foreach(needed libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libopenal1 librsvg2-2 fonts-dejavu-core fonts-comfortaa)
  if(NOT depends MATCHES "(^|, )${needed}( |,|\n|$)")
    message(FATAL_ERROR "the package does not depend on ${needed}: ${depends}")
  endif()
endforeach()

set(root "${WORK}/root")
execute_process(COMMAND "${DPKG_DEB}" -x "${deb}" "${root}" COMMAND_ERROR_IS_FATAL ANY)
foreach(file usr/share/man/man6/zarnelo.6.gz usr/share/doc/zarnelo/copyright usr/share/doc/zarnelo/changelog.gz
             usr/share/applications/example.zarnelo.Zarnelo.desktop)
  if(NOT EXISTS "${root}/${file}")
    message(FATAL_ERROR "the package has no ${file}")
  endif()
endforeach()
first_screen("${BUILD}/src/zarnelo" built)
first_screen("${root}/usr/games/zarnelo" packaged)
