# A scripted game (a put, a slide to the right, another put) replays twice to the same table and
# the same picture; the dump of a plain headless run is that of its last frame.
include(${CMAKE_CURRENT_LIST_DIR}/Game.cmake)
set(ENV{SDL_RENDER_DRIVER} software)

# 80 frames of 1/20 s at 360 x 640. The mouse clicks at frame 20, presses at 30 and slides 90
# pixels to the right until 40, and clicks again at 50.
set(recording "input-recording 1\nseed 7\n")
foreach(i RANGE 79)
  string(APPEND recording "frame 0.05 360 640 0\n")
  if(i EQUAL 20 OR i EQUAL 30 OR i EQUAL 50)
    string(APPEND recording "mouse 180 300 100 100 000 0 0\n")
  elseif(i EQUAL 21 OR i EQUAL 51)
    string(APPEND recording "mouse 180 300 000 000 100 0 0\n")
  elseif(i GREATER 30 AND i LESS 40)
    math(EXPR x "180 + (${i} - 30) * 10")
    string(APPEND recording "mouse ${x} 300 100 000 000 0 0\n")
  elseif(i EQUAL 40)
    string(APPEND recording "mouse 270 300 000 000 100 0 0\n")
  elseif(i GREATER 0)
    string(APPEND recording "mouse 180 300 000 000 000 0 0\n")
  endif()
endforeach()
file(WRITE "${WORK}/game.txt" "${recording}")

replay_twice("${WORK}/game.txt" state1 ARGS --frames 1000 --station 2)
# The script really played: two pieces lie on the table, the second one slid three cells right
# of where the first was put.
if(NOT state1 MATCHES "\nputCounter 2\n" OR NOT state1 MATCHES "\nplayTime (4|4\\.0000[0-9]*|3\\.9999[0-9]*)\n"
   OR NOT state1 MATCHES "\npipe 5 8 " OR NOT state1 MATCHES "\npipe 8 8 ")
  message(FATAL_ERROR "the replayed input did not put the two pieces it should have:\n${state1}")
endif()

game(0 err ARGS --headless --frames 30 --station 2 --size 360x640 --data-dir "${WORK}/data3"
     --dump-state "${WORK}/state3.txt")
file(READ "${WORK}/state3.txt" state3)
if(NOT state3 MATCHES "^table-state 2\nstation 2\n.*\nsize 10 16\n" OR NOT state3 MATCHES "\nplayTime (0\\.5|0\\.5000[0-9]*|0\\.4999[0-9]*)\n"
   OR NOT state3 MATCHES "\nputCounter 0\n")
  message(FATAL_ERROR "the dump after 30 headless frames is not that of a fresh game on station 2:\n${state3}")
endif()
