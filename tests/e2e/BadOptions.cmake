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

# What is no small regular file is refused at once: a FIFO nobody writes to, an endless device, a
# folder.
execute_process(COMMAND mkfifo "${WORK}/fifo.txt")
file(MAKE_DIRECTORY "${WORK}/folder.txt")
foreach(recording "${WORK}/fifo.txt" /dev/zero "${WORK}/folder.txt")
  game(2 err ARGS --headless --frames 1 --replay "${recording}")
  expect_one_error("${err}" "Cannot replay [^\n]*: Cannot read '[^\n]*': it is not a regular file")
endforeach()

# An empty value is lost in a CMake list: this one is passed by hand.
execute_process(COMMAND "${GAME}" --record "" RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 60)
if(NOT code EQUAL 2)
  message(FATAL_ERROR "zarnelo --record '': exit code ${code}, expected 2\n${err}")
endif()
expect_one_error("${err}" "--record needs a file")

# A damaged recording is named with its line; so is a number no frame can hold.
file(WRITE "${WORK}/damaged.txt" "input-recording 1\nseed 1\nframe 0.1 10 10 0\ntouch 0 1 1\n")
file(WRITE "${WORK}/infinite.txt" "input-recording 1\nseed 1\nframe 0.1 10 10 0\nframe nan 10 10 0\n")
game(2 err ARGS --headless --frames 1 --replay "${WORK}/damaged.txt")
expect_one_error("${err}" "Cannot replay .*damaged.txt: line 4: a 'touch' record with wrong values")
game(2 err ARGS --headless --frames 1 --replay "${WORK}/infinite.txt")
expect_one_error("${err}" "Cannot replay .*infinite.txt: line 4: a 'frame' record with wrong values")

# A recording made on station 2 is not replayed on another.
file(WRITE "${WORK}/station2.txt" "input-recording 2\nseed 1\noption --station 2\nframe 0.1 10 10 0\n")
game(2 err ARGS --headless --replay "${WORK}/station2.txt" --station 3)
expect_one_error("${err}"
  "Cannot replay .*station2.txt: --station 3 is not what it was recorded with \\(--station 2\\): leave it out")
