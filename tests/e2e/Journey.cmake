# The whole way through the game with the mouse: the main menu's two-player button, the map,
# station 1's tutorial through its ten steps, its game completed, back on the map with station 2
# open. Then the game starts again on the same data folder and finds the progress kept.
include(${CMAKE_CURRENT_LIST_DIR}/Recorded.cmake)
recorded_game(journey EXPECT "^table-state 2\nstation 1\n.*\ncompleted 1\n" SHOTS)

# The next station the game would open is station 2, on the same data folder only.
foreach(data data1 fresh)
  game(0 err ARGS --headless --frames 60 --lang en --window pause --data-dir "${WORK}/${data}"
       --dump-state "${WORK}/next-${data}.txt")
endforeach()
file(READ "${WORK}/next-data1.txt" kept)
file(READ "${WORK}/next-fresh.txt" fresh)
if(NOT kept MATCHES "^table-state 2\nstation 2\n" OR NOT fresh MATCHES "^table-state 2\nstation 1\n")
  message(FATAL_ERROR "the progress of the journey was not kept:\n${kept}\n---\n${fresh}")
endif()
game(0 err ARGS --headless --frames 90 --lang en --window map --data-dir "${WORK}/data1"
     --screenshot "${WORK}/shots/again-map.png")
message(STATUS "screenshots of the journey: ${WORK}/shots")
