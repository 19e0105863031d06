# A game left at any moment and opened again is the same game: recorded games stopped mid-flow,
# with two players and coins still on the table, and just after a bomb, then the station opened
# again on the same data, give the same state dump, game time and all (the resumed game stands
# paused). A killed game comes back as it was at its last put. A saved game that cannot be read
# (broken, of another version) is a warning and a new game.
include(${CMAKE_CURRENT_LIST_DIR}/Game.cmake)
set(RECORDINGS "${CMAKE_CURRENT_LIST_DIR}/recordings")

# Replays the recording headless on a fresh data folder WORK/<name>, quitting at the first of the
# frames first, first + step, ... up to last whose state dump matches regex; the dump is left in
# WORK/<name>-quit.txt. The moment is searched for, so that a recording made again by a changed
# autoplayer still finds one.
function(quit_when name recording regex first step last)
  foreach(frames RANGE ${first} ${last} ${step})
    file(REMOVE_RECURSE "${WORK}/${name}")
    game(0 err ARGS --headless ${ARGN} --replay "${recording}" --frames ${frames} --data-dir "${WORK}/${name}"
         --dump-state "${WORK}/${name}-quit.txt")
    file(READ "${WORK}/${name}-quit.txt" state)
    if(state MATCHES "${regex}")
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no moment of ${recording} from frame ${first} to ${last} is ${name}")
endfunction()

# Opens the station of WORK/<name>-quit.txt again on the data WORK/<name> and lets 30 frames pass;
# the state dump must be the one at the quit. The run's stderr goes to errVar.
function(expect_resumed name errVar)
  file(READ "${WORK}/${name}-quit.txt" quit)
  if(NOT quit MATCHES "\nstation ([0-9]+)\n")
    message(FATAL_ERROR "no station in the state at the quit:\n${quit}")
  endif()
  game(0 err ARGS --headless --station ${CMAKE_MATCH_1} --size 540x960 --frames 30 --data-dir "${WORK}/${name}"
       --dump-state "${WORK}/${name}-resumed.txt")
  file(READ "${WORK}/${name}-resumed.txt" resumed)
  if(NOT resumed STREQUAL quit)
    message(FATAL_ERROR "${name}: the game opened again is another one:\n${quit}\n--- resumed:\n${resumed}")
  endif()
  if(err MATCHES "SavedGames|saved game")
    message(FATAL_ERROR "${name}: the resumed game warned:\n${err}")
  endif()
  set(${errVar} "${err}" PARENT_SCOPE)
endfunction()

# Station 2 by the autoplayer, stopped while water runs round a loop.
quit_when(mid-flow "${RECORDINGS}/complete-station2.txt" "\nflow [0-9]+ loop " 400 20 1200)
expect_resumed(mid-flow err)

# Two players on station 4, stopped while its coins still lie on the table waiting for a pipe.
execute_process(COMMAND "${AUTOPLAY}" --goal complete --station 4 --players 2 --lang en --data-dir "${WORK}/autoplay"
                --record "${WORK}/two-players.txt" RESULT_VARIABLE code ERROR_VARIABLE out TIMEOUT 120)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the autoplayer could not play two players on station 4:\n${out}")
endif()
quit_when(two-players "${WORK}/two-players.txt" "\npiece 1 cell .*\nputCounter [1-9].*\nbonus Coin .*\npiece 1 " 60 20 400)
expect_resumed(two-players err)

# Station 2 in debug mode: a piece put, the bomb taken from the test buttons and put on it (frames of
# 1/20 s at 540 x 960; recorded mouse heights count from the bottom). Stopped as its blast has just
# cleared the piece, and a little later.
set(recording "input-recording 1\nseed 7\n")
foreach(i RANGE 129)
  string(APPEND recording "frame 0.05 540 960 0\n")
  set(at "270 400")
  if(i GREATER_EQUAL 45 AND i LESS 85)
    set(at "455 514") # the bomb's test button
  elseif(i GREATER_EQUAL 85)
    set(at "290 460")
  endif()
  if(i EQUAL 30 OR i EQUAL 50 OR i EQUAL 90)
    string(APPEND recording "mouse ${at} 100 100 000 0 0\n")
  elseif(i EQUAL 31 OR i EQUAL 51 OR i EQUAL 91)
    string(APPEND recording "mouse ${at} 000 000 100 0 0\n")
  elseif(i GREATER 0)
    string(APPEND recording "mouse ${at} 000 000 000 0 0\n")
  endif()
endforeach()
file(WRITE "${WORK}/bomb.txt" "${recording}")
quit_when(bomb "${WORK}/bomb.txt" "\nputCounter 2\n" 92 1 100 --debug --station 2)
if(state MATCHES "T39_Bomb")
  message(FATAL_ERROR "the bomb was not put:\n${state}")
endif()
expect_resumed(bomb err)
quit_when(after-bomb "${WORK}/bomb.txt" "\nputCounter 2\n" 125 1 125 --debug --station 2)
expect_resumed(after-bomb err)

# Killed half-way through station 2 (the run drawn twice a frame to be slow enough to stop), the game
# comes back as it stood after its last put: the state of the same recording stopped at the frame
# of that put.
set(station2 "${RECORDINGS}/complete-station2.txt")
file(REMOVE_RECURSE "${WORK}/killed")
execute_process(COMMAND timeout -s KILL 6 "${GAME}" --headless --check-redraw --replay "${station2}"
                        --data-dir "${WORK}/killed" RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET)
if(NOT code MATCHES "^(137|Subprocess killed)$")
  message(FATAL_ERROR "the run was not killed (${code}): make it slower")
endif()
game(0 err ARGS --headless --station 2 --size 540x960 --frames 30 --data-dir "${WORK}/killed"
     --dump-state "${WORK}/killed-resumed.txt")
file(READ "${WORK}/killed-resumed.txt" resumed)
if(err MATCHES "SavedGames|saved game" OR NOT resumed MATCHES "\nputCounter ([1-9][0-9]*)\n")
  message(FATAL_ERROR "the killed game did not come back:\n${err}\n${resumed}")
endif()
set(puts ${CMAKE_MATCH_1})
# The first frame whose state has made that many puts, halving the frames of the recording.
set(low 1)
file(STRINGS "${station2}" high REGEX "^frame ")
list(LENGTH high high)
while(low LESS high)
  math(EXPR middle "(${low} + ${high}) / 2")
  file(REMOVE_RECURSE "${WORK}/last-put")
  game(0 err ARGS --headless --replay "${station2}" --frames ${middle} --data-dir "${WORK}/last-put"
       --dump-state "${WORK}/last-put.txt")
  file(READ "${WORK}/last-put.txt" lastPut)
  string(REGEX MATCH "\nputCounter ([0-9]+)\n" _ "${lastPut}")
  if(CMAKE_MATCH_1 LESS puts)
    math(EXPR low "${middle} + 1")
  else()
    set(high ${middle})
  endif()
endwhile()
file(REMOVE_RECURSE "${WORK}/last-put")
game(0 err ARGS --headless --replay "${station2}" --frames ${low} --data-dir "${WORK}/last-put"
     --dump-state "${WORK}/last-put.txt")
file(READ "${WORK}/last-put.txt" lastPut)
if(NOT resumed STREQUAL lastPut)
  message(FATAL_ERROR "the killed game came back otherwise than it stood at frame ${low}, its put ${puts}:\n"
                      "${lastPut}\n--- resumed:\n${resumed}")
endif()

# Files that cannot be read: each a warning, a new game on the station, and the run goes on.
set(HEAD "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n")
file(READ "${WORK}/mid-flow/SavedGames.xml" saved)
string(REPLACE "table-model 1" "table-model 99" otherModel "${saved}")
string(REPLACE "Format=\"1\"" "Format=\"99\"" otherFormat "${saved}")
string(SUBSTRING "${saved}" 0 900 cut)
string(REGEX REPLACE "flow ([0-9]+) loop [0-9]+" "flow \\1 loop 7" otherPlayer "${saved}")
set(cases "${otherModel}" "${otherFormat}" "${cut}" "${otherPlayer}" "not a saved game at all")
set(warnings "cannot be resumed \\(ERROR-6403 line 1" "Cannot read .*written by another version"
             "Cannot read" "cannot be resumed \\(ERROR-6407" "Cannot read")
foreach(i RANGE 4)
  list(GET cases ${i} bytes)
  list(GET warnings ${i} warning)
  file(REMOVE_RECURSE "${WORK}/broken")
  file(WRITE "${WORK}/broken/SavedGames.xml" "${bytes}")
  game(0 err ARGS --headless --station 2 --size 540x960 --frames 30 --data-dir "${WORK}/broken"
       --dump-state "${WORK}/broken.txt")
  file(READ "${WORK}/broken.txt" state)
  if(NOT err MATCHES "warning: [^\n]*${warning}" OR NOT state MATCHES "\nputCounter 0\n")
    message(FATAL_ERROR "case ${i}: no warning '${warning}' and new game:\n${err}\n${state}")
  endif()
endforeach()

# A chosen seed asks for that game from its start: the game kept for the station gives way to it,
# and the new one is kept at the quit.
file(REMOVE_RECURSE "${WORK}/chosen")
file(COPY "${WORK}/mid-flow/" DESTINATION "${WORK}/chosen")
game(0 err ARGS --headless --station 2 --seed 5 --size 540x960 --frames 30 --data-dir "${WORK}/chosen"
     --dump-state "${WORK}/chosen.txt")
file(READ "${WORK}/chosen.txt" state)
file(READ "${WORK}/chosen/SavedGames.xml" kept)
if(NOT state MATCHES "\nputCounter 0\n" OR NOT kept MATCHES "\"putCounter 0\"")
  message(FATAL_ERROR "--seed opened the kept game instead of its own, or kept the old one:\n${state}\n${kept}")
endif()
