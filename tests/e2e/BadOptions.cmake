# Every kind of wrong command line ends with one error line and exit code 2, before any window.
include(${CMAKE_CURRENT_LIST_DIR}/Game.cmake)

set(cases
  "--no-such-option"
  "--size;big"
  "--size;0x100"
  "--frames;-4;--headless"
  "--headless"
  "--screenshot;out.gif;--frames;1"
  "--lang;de"
  "--players;3"
  "--station;zero"
  "--window;shop"
  "--seed;-1"
  "--record;a.txt;--replay;b.txt"
  "--replay;${WORK}/missing.txt")
foreach(case IN LISTS cases)
  game(2 err UNSET_DISPLAY ARGS ${case})
  if(NOT err MATCHES "^error: ")
    message(FATAL_ERROR "zarnelo ${case}: no error line:\n${err}")
  endif()
endforeach()

# What is no small regular file is refused at once: a FIFO nobody writes to, an endless device, a
# folder.
execute_process(COMMAND mkfifo "${WORK}/fifo.txt")
file(MAKE_DIRECTORY "${WORK}/folder.txt")
foreach(recording "${WORK}/fifo.txt" /dev/zero "${WORK}/folder.txt")
  game(2 err ARGS --headless --frames 1 --replay "${recording}")
  if(NOT err MATCHES "error: Cannot replay [^\n]*: Cannot read '[^\n]*': it is not a regular file")
    message(FATAL_ERROR "the recording ${recording} is not refused clearly:\n${err}")
  endif()
endforeach()

file(WRITE "${WORK}/damaged.txt" "input-recording 1\nseed 1\nframe 0.1 10 10 0\ntouch 0 1 1\n")
game(2 err ARGS --headless --frames 1 --replay "${WORK}/damaged.txt")
if(NOT err MATCHES "error: Cannot replay .*damaged.txt: line 4: a 'touch' record with wrong values")
  message(FATAL_ERROR "the damaged recording is not named with its line:\n${err}")
endif()
