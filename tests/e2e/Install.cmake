# An installed game runs from any prefix and finds its data relative to its executable, as does a
# build tree that was moved; its player data goes where XDG says. BUILD is the build tree.
include(${CMAKE_CURRENT_LIST_DIR}/Game.cmake)

first_screen("${BUILD}/src/zarnelo" built)

set(prefix "${WORK}/prefix")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}" RESULT_VARIABLE code
                OUTPUT_QUIET)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${code})")
endif()
set(installed bin/zarnelo share/zarnelo/stations.xml share/zarnelo/art share/zarnelo/pictures
    share/applications/example.zarnelo.Zarnelo.desktop share/metainfo/example.zarnelo.Zarnelo.metainfo.xml
    share/man/man6/zarnelo.6 share/icons/hicolor/scalable/apps/zarnelo.svg)
set(sizes 16 32 48 64 128 256 512)
foreach(size IN LISTS sizes)
  list(APPEND installed share/icons/hicolor/${size}x${size}/apps/zarnelo.png)
endforeach()
foreach(file IN LISTS installed)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()
foreach(size IN LISTS sizes)
  png_size("${prefix}/share/icons/hicolor/${size}x${size}/apps/zarnelo.png" drawn)
  if(NOT drawn STREQUAL "${size}x${size}")
    message(FATAL_ERROR "the ${size} px icon is ${drawn}")
  endif()
endforeach()
first_screen("${prefix}/bin/zarnelo" installed)

# The build tree moved elsewhere: the executable and the data beside it, nothing else.
set(moved "${WORK}/moved")
file(COPY "${BUILD}/src/zarnelo" DESTINATION "${moved}/src")
file(COPY "${BUILD}/share" DESTINATION "${moved}")
first_screen("${moved}/src/zarnelo" moved)

# Without its data beside it the game says what it misses.
file(REMOVE_RECURSE "${moved}/share")
set(GAME "${moved}/src/zarnelo")
game(1 err ARGS --headless --frames 3 --data-dir "${WORK}/data")
expect_one_error("${err}" "[^\n]*${moved}/share/zarnelo/stations.xml")

# The player's data: $XDG_DATA_HOME/Zarnelo, else ~/.local/share/Zarnelo, the folder the game has
# always used, so nobody loses their progress.
set(GAME "${prefix}/bin/zarnelo")
set(ENV{XDG_DATA_HOME} "${WORK}/xdg")
game(0 err ARGS --headless --frames 3)
set(ENV{XDG_DATA_HOME} "")
set(ENV{HOME} "${WORK}/home")
game(0 err ARGS --headless --frames 3)
foreach(settings xdg/Zarnelo/Settings.xml home/.local/share/Zarnelo/Settings.xml)
  if(NOT EXISTS "${WORK}/${settings}")
    message(FATAL_ERROR "the settings are not in ${settings}")
  endif()
endforeach()
