# The first 700 frames of a recorded game (drags, turns, puts, the table filling up) replayed
# headless with every frame drawn both by its changed regions and whole: they must be the same,
# pixel for pixel, frame after frame. The sanitize build draws each frame twice unoptimised and
# checks the rules at every step: 35-50 s alone here, up to a minute beside the soak's threads.
include(${CMAKE_CURRENT_LIST_DIR}/Game.cmake)
set(ENV{SDL_RENDER_DRIVER} software)
set(ENV{SDL_FRAMEBUFFER_ACCELERATION} 0)
game(0 err TIMEOUT 180 ARGS --headless --check-redraw --frames 700 --data-dir "${WORK}/data"
     --replay "${CMAKE_CURRENT_LIST_DIR}/recordings/complete-station2.txt")
if(err MATCHES "differs from the whole redraw")
  message(FATAL_ERROR "drawing by regions differs from a whole redraw:\n${err}")
endif()
