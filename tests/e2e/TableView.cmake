# The --table view plays its script headless in portrait for one player and in landscape for two,
# lays the table out for each, and writes the frame without a game error on the way.
include(${CMAKE_CURRENT_LIST_DIR}/Game.cmake)

foreach(view "1080x1920;1;10x16=160" "1920x1080;2;20x8=160")
  list(GET view 0 size)
  list(GET view 1 players)
  list(GET view 2 cells)
  game(0 err UNSET_DISPLAY ARGS --headless --table --players ${players} --frames 160 --size ${size}
       --screenshot "${WORK}/${size}.png" --data-dir "${WORK}/data")
  png_size("${WORK}/${size}.png" written)
  if(NOT written STREQUAL size)
    message(FATAL_ERROR "asked for ${size}, the screenshot is ${written}")
  endif()
  if(NOT err MATCHES "info: Table #5 inited: ${cells} ")
    message(FATAL_ERROR "no start line of a ${cells} table for ${size}:\n${err}")
  endif()
  if(err MATCHES "ERROR-")
    message(FATAL_ERROR "the script failed on ${size}:\n${err}")
  endif()
endforeach()
