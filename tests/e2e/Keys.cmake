# Games played with the keys alone (tests/e2e/keys, frames of 1/60 s): moves, turns and puts reach
# the table, in one- and two-player games, and P pauses. Each game first answers the coin's
# explanation with Enter twice (the first key shows the focus, the second clicks "Got it"). F11
# goes full screen under a virtual display when there is one.
include(${CMAKE_CURRENT_LIST_DIR}/Game.cmake)
set(ENV{SDL_RENDER_DRIVER} software)
set(ENV{SDL_FRAMEBUFFER_ACCELERATION} 0)
set(dir ${CMAKE_CURRENT_LIST_DIR}/keys)

function(play_time state outVar)
  string(REGEX MATCH "\nplayTime ([0-9.]+)\n" found "${state}")
  set(${outVar} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# name, the frame P goes down in (1-based), what the end state must show
function(keys_game name pauseFrame)
  set(WORK "${WORK}/${name}") # fresh data folders: a game that saw the coin's explanation skips it
  file(REMOVE_RECURSE "${WORK}")
  replay_twice("${dir}/${name}.txt" state)
  foreach(expected IN LISTS ARGN)
    if(NOT state MATCHES "${expected}")
      message(FATAL_ERROR "the keys' game ${name} does not end with '${expected}':\n${state}")
    endif()
  endforeach()
  # Paused by P: the frames after it add no play time.
  game(0 err ARGS --headless --data-dir "${WORK}/data-cut" --replay "${dir}/${name}.txt" --frames ${pauseFrame}
       --dump-state "${WORK}/cut.txt")
  file(READ "${WORK}/cut.txt" cut)
  play_time("${state}" ended)
  play_time("${cut}" paused)
  if(NOT ended STREQUAL paused)
    message(FATAL_ERROR "${name}: the game played on after P (${paused} s at P, ${ended} s at the end)")
  endif()
endfunction()

# One player: left, left, up and a counter-clockwise turn (Z), put with Space; right and a
# clockwise turn (X), put with Enter; the second key set (D, F) moves and turns the same piece and
# Left Shift puts it, refused where the last one lies.
keys_game(one-player 427 "\nputCounter 2\n" "\npipe 3 9 UpRight " "\npipe 6 8 DownLeft ")
# Two players at once: the arrows, Z and Space are the first player's, A, G and Left Shift the
# second's; then Up, X, Enter and W, F, Left Shift.
keys_game(two-player 324 "\nputCounter 4\n" "\npipe 4 4 UpRight " "\npipe 4 12 DownLeft "
          "\npiece 0 cell 5 4 " "\npiece 1 cell 5 12 ")

find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  file(REMOVE_RECURSE "${WORK}/data-f11")
  set(ENV{LSAN_OPTIONS} "suppressions=${CMAKE_CURRENT_LIST_DIR}/live-window.supp")
  execute_process(COMMAND "${XVFB_RUN}" -a -s "-screen 0 1024x768x24" "${GAME}" --data-dir "${WORK}/data-f11"
                          --replay "${dir}/fullscreen.txt"
                  RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 60)
  if(NOT code EQUAL 0 OR NOT err MATCHES "info: Full screen \\(1024 x 768\\)")
    message(FATAL_ERROR "F11 did not fill the virtual screen (exit code ${code}):\n${err}")
  endif()
endif()
