# Shared by the end-to-end scripts: run the game and check how it ended.
#   game(<expected exit code> <output variable for stderr> [UNSET_DISPLAY | DISPLAY <name>]
#        [TIMEOUT <seconds, 60 unless given>] ARGS ...)
# UNSET_DISPLAY runs it with no display at all, DISPLAY with that X display and no other.
function(game expected errVar)
  cmake_parse_arguments(PARSE_ARGV 2 G "UNSET_DISPLAY" "DISPLAY;TIMEOUT" "ARGS")
  if(NOT G_TIMEOUT)
    set(G_TIMEOUT 60)
  endif()
  set(command "${GAME}")
  if(G_UNSET_DISPLAY)
    set(command ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER "${GAME}")
  elseif(G_DISPLAY)
    set(command ${CMAKE_COMMAND} -E env --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER "DISPLAY=${G_DISPLAY}"
        "${GAME}")
  endif()
  execute_process(COMMAND ${command} ${G_ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT ${G_TIMEOUT})
  if(NOT code STREQUAL "${expected}")
    message(FATAL_ERROR "zarnelo ${G_ARGS}: exit code ${code}, expected ${expected}\n${out}${err}")
  endif()
  set(${errVar} "${err}" PARENT_SCOPE)
endfunction()

# Replays the recording twice, headless with ARGS, and checks that both runs end on the same table
# and the same picture (WORK/state<run>.txt, WORK/end<run>.png); the end state goes to stateVar.
function(replay_twice recording stateVar)
  cmake_parse_arguments(PARSE_ARGV 2 P "" "" "ARGS")
  foreach(run 1 2)
    game(0 err ARGS --headless ${P_ARGS} --data-dir "${WORK}/data${run}" --replay "${recording}"
         --dump-state "${WORK}/state${run}.txt" --screenshot "${WORK}/end${run}.png")
  endforeach()
  file(READ "${WORK}/state1.txt" state1)
  file(READ "${WORK}/state2.txt" state2)
  if(NOT state1 STREQUAL state2)
    message(FATAL_ERROR "two replays of ${recording} left different tables:\n${state1}\n---\n${state2}")
  endif()
  file(SHA256 "${WORK}/end1.png" picture1)
  file(SHA256 "${WORK}/end2.png" picture2)
  if(NOT picture1 STREQUAL picture2)
    message(FATAL_ERROR "two replays of ${recording} end on different pictures")
  endif()
  set(${stateVar} "${state1}" PARENT_SCOPE)
endfunction()

# The width and height a PNG file's header gives.
function(png_size file outVar)
  file(READ "${file}" header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 w)
  string(SUBSTRING "${header}" 8 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  set(${outVar} "${w}x${h}" PARENT_SCOPE)
endfunction()

# Runs `game` headless (seeded: the logo is drawn at random) to the main menu a player first sees and writes it to WORK/<name>.png;
# fails unless it is the picture of the first call. SDL's software renderer draws the same picture
# wherever the game runs from, so a game that lost its art or its fonts shows at once.
function(first_screen game name)
  set(GAME "${game}")
  set(ENV{SDL_RENDER_DRIVER} software)
  game(0 err ARGS --headless --seed 7 --frames 3 --size 360x640 --screenshot "${WORK}/${name}.png"
       --data-dir "${WORK}/data-${name}")
  file(SHA256 "${WORK}/${name}.png" sha)
  if(DEFINED FIRST_SCREEN AND NOT sha STREQUAL FIRST_SCREEN)
    message(FATAL_ERROR "${game} draws another first screen than the first one (${name}.png)")
  endif()
  set(FIRST_SCREEN "${sha}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Fails unless the output holds exactly one error line, and that line says what `regex` matches.
function(expect_one_error err regex)
  string(REGEX MATCHALL "(^|\n)error: " errors "${err}")
  list(LENGTH errors count)
  if(NOT count EQUAL 1 OR NOT err MATCHES "(^|\n)error: ${regex}")
    message(FATAL_ERROR "not one error line saying '${regex}':\n${err}")
  endif()
endfunction()
