# --export-sounds writes every clip as a WAV file, and fails clearly where it cannot write.
include(${CMAKE_CURRENT_LIST_DIR}/Game.cmake)

file(REMOVE_RECURSE "${WORK}")
game(0 err ARGS --export-sounds "${WORK}/sounds")
foreach(clip Put WaterLoop WinTune FireworksExplode3)
  file(READ "${WORK}/sounds/${clip}.wav" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "52494646") # "RIFF"
    message(FATAL_ERROR "${clip}.wav is not a WAV file")
  endif()
endforeach()

file(WRITE "${WORK}/a-file" "")
game(1 err ARGS --export-sounds "${WORK}/a-file/sounds")
if(NOT err MATCHES "error: Cannot export the sounds")
  message(FATAL_ERROR "no clear error for a folder that cannot be made:\n${err}")
endif()
