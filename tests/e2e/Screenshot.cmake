# Headless runs need no display and write the last frame at the size asked for, down to 1 x 1.
include(${CMAKE_CURRENT_LIST_DIR}/Game.cmake)

foreach(size 320x200 200x320 1x1)
  game(0 err UNSET_DISPLAY ARGS --headless --frames 3 --size ${size} --screenshot "${WORK}/${size}.png"
       --data-dir "${WORK}/data")
  png_size("${WORK}/${size}.png" written)
  if(NOT written STREQUAL size)
    message(FATAL_ERROR "asked for ${size}, the screenshot is ${written}")
  endif()
endforeach()

game(0 err ARGS --headless --frames 2 --bench-scene still --screenshot "${WORK}/still.jpg" --data-dir "${WORK}/data")
file(READ "${WORK}/still.jpg" magic LIMIT 2 HEX)
if(NOT magic STREQUAL "ffd8")
  message(FATAL_ERROR "still.jpg is not a JPEG file (it starts with ${magic})")
endif()
