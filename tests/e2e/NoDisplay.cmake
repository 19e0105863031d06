# Without a display and without --headless: a clear message that says what to do, exit code 1,
# whether no display is named or the named one cannot be reached.
include(${CMAKE_CURRENT_LIST_DIR}/Game.cmake)

game(1 err UNSET_DISPLAY ARGS --data-dir "${WORK}/data")
if(NOT err MATCHES "^error: There is no display[^\n]*--headless --frames N")
  message(FATAL_ERROR "the message does not suggest --headless:\n${err}")
endif()

game(1 err DISPLAY :54321 ARGS --data-dir "${WORK}/data")
if(NOT err MATCHES "^error: Cannot open the display :54321[^\n]*--headless --frames N")
  message(FATAL_ERROR "the unreachable display gives no clear message:\n${err}")
endif()
