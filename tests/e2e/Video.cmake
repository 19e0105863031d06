# A recorded game as a video and a GIF through ffmpeg: the video runs at the recording's frame rate
# and keeps exactly the frames of its cut; without ffmpeg the run says what is missing.
include(${CMAKE_CURRENT_LIST_DIR}/Game.cmake)
set(ENV{SDL_RENDER_DRIVER} software)
set(recording ${CMAKE_CURRENT_LIST_DIR}/recordings/complete-station2.txt)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/no-ffmpeg")

execute_process(COMMAND ${CMAKE_COMMAND} -E env "PATH=${WORK}/no-ffmpeg" "${GAME}" --replay "${recording}"
                        --data-dir "${WORK}/data0" --video "${WORK}/none.mp4"
                RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 60)
if(NOT code EQUAL 1 OR NOT err MATCHES "error: A video needs the program ffmpeg, which is not installed")
  message(FATAL_ERROR "a video without ffmpeg: exit code ${code}\n${err}")
endif()

# The hand is drawn where the recording's mouse is (frame 40: the first piece is being dragged).
foreach(hand "" --hand)
  game(0 err ARGS --headless --replay "${recording}" --frames 40 --data-dir "${WORK}/data-shot${hand}" ${hand}
       --screenshot "${WORK}/shot${hand}.png")
endforeach()
file(SHA256 "${WORK}/shot.png" plain)
file(SHA256 "${WORK}/shot--hand.png" withHand)
if(plain STREQUAL withHand)
  message(FATAL_ERROR "--hand drew no hand over the recorded mouse")
endif()

find_program(FFPROBE ffprobe)
find_program(FFMPEG ffmpeg)
if(NOT FFMPEG OR NOT FFPROBE)
  message("SKIPPED: ffmpeg is missing (apt-get install ffmpeg) for the rest")
  return()
endif()
# One second of the recording's 32 frames a second, from 1.5 s on.
game(0 err ARGS --replay "${recording}" --data-dir "${WORK}/data1" --video "${WORK}/cut.mp4"
     --gif "${WORK}/cut.gif" --video-from 1.5 --video-to 2.5)
if(NOT err MATCHES "info: The video has 32 frames at 32 a second")
  message(FATAL_ERROR "the video's frames are not told:\n${err}")
endif()
execute_process(COMMAND "${FFPROBE}" -v error -count_frames -select_streams v:0
                        -show_entries stream=nb_read_frames,r_frame_rate,width,height -of csv=p=0 "${WORK}/cut.mp4"
                OUTPUT_VARIABLE probed OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT probed STREQUAL "540,960,32/1,32")
  message(FATAL_ERROR "the video should be 540 x 960 at 32 frames a second with 32 frames: ${probed}")
endif()
execute_process(COMMAND "${FFPROBE}" -v error -show_entries stream=width,codec_name -of csv=p=0 "${WORK}/cut.gif"
                OUTPUT_VARIABLE probed OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT probed STREQUAL "gif,320")
  message(FATAL_ERROR "the GIF should be 320 pixels wide: ${probed}")
endif()
