# Shared by the scripts of the recorded games (tests/e2e/recordings/NAME.txt, made by the
# autoplayer with the options in NAME.options; tools/autoplay/record.sh makes them again):
#   recorded_game(NAME EXPECT <regex the end state must match> [SHOTS])
# The recording replays twice to the same end state; the autoplayer, run again with the same
# options, plays the same game frame by frame and ends in that state too; SHOTS keeps a screenshot
# of every moment the autoplayer marked, as WORK/shots/<frames>-<moment>.png. The end state is left
# in RECORDED_STATE.
include(${CMAKE_CURRENT_LIST_DIR}/Game.cmake)
set(ENV{SDL_RENDER_DRIVER} software)
set(ENV{SDL_FRAMEBUFFER_ACCELERATION} 0)

function(recorded_game name)
  cmake_parse_arguments(PARSE_ARGV 1 R "SHOTS" "EXPECT" "")
  set(dir ${CMAKE_CURRENT_LIST_DIR}/recordings)
  file(STRINGS "${dir}/${name}.options" options LIMIT_COUNT 1)
  separate_arguments(options UNIX_COMMAND "${options}")
  set(recording "${dir}/${name}.txt")

  # The recording carries the seed, the options of the game and its end: the replay needs none.
  replay_twice("${recording}" state1)
  if(NOT state1 MATCHES "${R_EXPECT}")
    message(FATAL_ERROR "the replay of ${name} does not end as it should (${R_EXPECT}):\n${state1}")
  endif()
  set(RECORDED_STATE "${state1}" PARENT_SCOPE)

  execute_process(COMMAND "${AUTOPLAY}" ${options} --data-dir "${WORK}/data-autoplay" --record "${WORK}/again.txt"
                          --marks "${WORK}/marks.txt" --dump-state "${WORK}/state-autoplay.txt"
                  RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 120)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the autoplayer could not play ${name} again (exit code ${code}):\n${err}")
  endif()
  file(READ "${WORK}/state-autoplay.txt" autoplayed)
  if(NOT autoplayed STREQUAL state1)
    message(FATAL_ERROR "the autoplayer's own game of ${name} ended elsewhere than its replay:\n${autoplayed}\n---\n${state1}")
  endif()
  file(SHA256 "${recording}" committed)
  file(SHA256 "${WORK}/again.txt" again)
  if(NOT committed STREQUAL again)
    message(FATAL_ERROR "the autoplayer now plays ${name} differently from its recording: the game has changed; "
                        "make the recordings again with tools/autoplay/record.sh and look at them")
  endif()

  if(R_SHOTS)
    file(MAKE_DIRECTORY "${WORK}/shots")
    file(STRINGS "${WORK}/marks.txt" marks)
    foreach(mark ${marks})
      string(REPLACE " " ";" mark "${mark}")
      list(GET mark 0 frames)
      list(GET mark 1 moment)
      game(0 err ARGS --headless --frames ${frames} --data-dir "${WORK}/data-${frames}"
           --replay "${recording}" --screenshot "${WORK}/shots/${frames}-${moment}.png")
    endforeach()
  endif()
endfunction()

# The replay's Records.xml (WORK/data1) holds the `games` games played there, all ending as the
# table of `state` (the state dump) did: completed or not, and a completion's score and puts as the
# best ones.
function(expect_records_of state games)
  foreach(name station score putCounter completed)
    string(REGEX MATCH "\n${name} ([0-9]+)\n" found "${state}")
    if(NOT found)
      message(FATAL_ERROR "the state dump has no ${name}:\n${state}")
    endif()
    set(${name} "${CMAKE_MATCH_1}")
  endforeach()
  set(file "${WORK}/data1/Records.xml")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "the replay wrote no ${file}")
  endif()
  file(READ "${file}" records)
  string(REPLACE "\r" "" records "${records}")
  if(completed)
    set(figures "Played=\"${games}\" Completed=\"${games}\" BestScore=\"${score}\" FewestPuts=\"${putCounter}\" ShortestTimeMs=\"[1-9][0-9]*\" Stars=\"[123]\"")
  else()
    set(figures "Played=\"${games}\" Completed=\"0\" BestScore=\"0\" FewestPuts=\"0\" ShortestTimeMs=\"0\" Stars=\"0\"")
  endif()
  if(NOT records MATCHES "<Records>\n   <Station ID=\"${station}\" ${figures} />\n</Records>$")
    message(FATAL_ERROR "${file} does not hold the game of station ${station} (${score} points, ${putCounter} puts, completed ${completed}):\n${records}")
  endif()
endfunction()
