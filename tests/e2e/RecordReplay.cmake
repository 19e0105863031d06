# A recorded run replays to the same picture, with the options, the frame lengths and the screen
# size of the recording, to its last frame; a run of fewer frames shows another picture, so it
# really is the last frame's.
include(${CMAKE_CURRENT_LIST_DIR}/Game.cmake)

set(common --headless --data-dir "${WORK}/data")
game(0 err ARGS ${common} --bench-scene animated --size 180x320 --frames 20 --seed 7 --record "${WORK}/run.txt"
     --screenshot "${WORK}/recorded.png")
game(0 err ARGS ${common} --replay "${WORK}/run.txt" --screenshot "${WORK}/replayed.png")
game(0 err ARGS ${common} --bench-scene animated --size 180x320 --frames 10 --screenshot "${WORK}/earlier.png")

file(READ "${WORK}/run.txt" recording)
file(STRINGS "${WORK}/run.txt" frames REGEX "^frame 0.05 180 320 0$")
list(LENGTH frames count)
if(NOT count EQUAL 20 OR NOT recording MATCHES "^input-recording 3\nseed 7\noption --bench-scene animated\nframe ")
  message(FATAL_ERROR "the recording is not 20 frames of 1/20 s at 180 x 320 with seed 7 of the animated scene:\n"
                      "${recording}")
endif()
string(REPLACE "frame 0.05 " "frame 0.025 " slower "${recording}")
file(WRITE "${WORK}/slower.txt" "${slower}")
game(0 err ARGS ${common} --replay "${WORK}/slower.txt" --screenshot "${WORK}/slower.png")

png_size("${WORK}/replayed.png" size)
if(NOT size STREQUAL "180x320")
  message(FATAL_ERROR "the replay drew at ${size}, not at the recorded 180x320")
endif()
file(SHA256 "${WORK}/recorded.png" recorded)
file(SHA256 "${WORK}/replayed.png" replayed)
file(SHA256 "${WORK}/earlier.png" earlier)
file(SHA256 "${WORK}/slower.png" slowerReplay)
if(NOT recorded STREQUAL replayed)
  message(FATAL_ERROR "the replay ends on another picture than the recorded run")
endif()
if(recorded STREQUAL earlier)
  message(FATAL_ERROR "frame 10 looks like frame 20: the screenshot is not the last frame's")
endif()
if(recorded STREQUAL slowerReplay)
  message(FATAL_ERROR "halving the recorded frame lengths changed nothing: the replay ignores them")
endif()
