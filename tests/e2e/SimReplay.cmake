# A two-player game the simulator played on the model alone, recorded as its moves, replays in the
# real game to the same table: the state dumps agree line for line once the real one's view lines
# (where each piece is held on the screen, "piece <player> cell ...") are left out.
include(${CMAKE_CURRENT_LIST_DIR}/Game.cmake)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(sim expected outVar)
  execute_process(COMMAND "${SIM}" ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT code EQUAL ${expected})
    message(FATAL_ERROR "zarnelo-sim ${ARGN}: exit code ${code}, expected ${expected}\n${out}${err}")
  endif()
  set(${outVar} "${out}${err}" PARENT_SCOPE)
endfunction()

sim(0 out --games 1 --station 2 --players 2 --random 0.2 --seed 3 --record "${WORK}/game.txt"
    --dump-state "${WORK}/sim.txt")
if(NOT out MATCHES "\n1 games, [01] completed, 0 invariant failures\n$")
  message(FATAL_ERROR "the simulator's summary is not as it should be:\n${out}")
endif()
file(READ "${WORK}/game.txt" recording)
if(NOT recording MATCHES "\nscript move 0 [0-3] [0-9]+ [0-9]+\n" OR NOT recording MATCHES "\nscript move 1 ")
  message(FATAL_ERROR "the recording does not hold both players' moves:\n${recording}")
endif()

game(0 err ARGS --headless --replay "${WORK}/game.txt" --data-dir "${WORK}/data" --dump-state "${WORK}/real.txt")
# A debug build checks after every put that the view shows the model: nothing may be off.
if(err MATCHES "error:")
  message(FATAL_ERROR "the replay logged errors:\n${err}")
endif()
file(READ "${WORK}/sim.txt" simulated)
file(READ "${WORK}/real.txt" real)
string(REGEX REPLACE "\npiece [01] cell [^\n]*" "" model "${real}")
if(NOT model STREQUAL simulated)
  message(FATAL_ERROR "the replay ended elsewhere than the simulated game:\n${model}\n---\n${simulated}")
endif()
if(NOT simulated MATCHES "\nputCounter [1-9][0-9]+\n")
  message(FATAL_ERROR "the simulated game hardly played:\n${simulated}")
endif()

sim(2 out --players 3)
sim(2 out --games 2 --record "${WORK}/two.txt")
