# Every kind of wrong command line ends with one error line and exit code 2, before any window.
include(${CMAKE_CURRENT_LIST_DIR}/Game.cmake)

# The arguments of a case are separated by '|'.
set(cases
  "--no-such-option"
  "--size|big"
  "--size|0x100"
  "--frames|-4|--headless"
  "--headless"
  "--screenshot|out.gif|--frames|1"
  "--lang|de"
  "--players|3"
  "--station|zero"
  "--window|shop"
  "--seed|-1"
  "--record|a.txt|--replay|b.txt"
  "--replay|${WORK}/missing.txt")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" args "${case}")
  game(2 err UNSET_DISPLAY ARGS ${args})
  expect_one_error("${err}" "")
endforeach()
# An empty value is lost in a CMake list: this one is passed by hand.
execute_process(COMMAND "${GAME}" --record "" RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 60)
if(NOT code EQUAL 2)
  message(FATAL_ERROR "zarnelo --record '': exit code ${code}, expected 2\n${err}")
endif()
expect_one_error("${err}" "--record needs a file")

file(WRITE "${WORK}/damaged.txt" "input-recording 1\nseed 1\nframe 0.1 10 10 0\ntouch 0 1 1\n")
game(2 err ARGS --headless --frames 1 --replay "${WORK}/damaged.txt")
expect_one_error("${err}" "Cannot replay .*damaged.txt: line 4: a 'touch' record with wrong values")
