# A live window under Xvfb comes back where the last run left it, as Window.xml beside the
# settings says: its size, its place on the screen, full screen; a place off every screen and a
# broken file fall back to the default window; --size wins over the file and leaves it as it was;
# headless runs neither read nor write it.
include(${CMAKE_CURRENT_LIST_DIR}/Game.cmake)

find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message("SKIPPED: xvfb-run is missing")
  return()
endif()
set(ENV{SDL_RENDER_DRIVER} software)
set(ENV{ALSOFT_DRIVERS} null)
set(ENV{LSAN_OPTIONS} "suppressions=${CMAKE_CURRENT_LIST_DIR}/live-window.supp")
set(DATA "${WORK}/data")
set(FILE "${DATA}/Window.xml")
# The game writes a byte-order mark first (expect_file checks it); the files written here have none.
set(HEAD "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n")

# Runs station 5 (it moves, so frames run in a still window) on a 1280 x 1024 screen; the
# screenshot's size goes to sizeVar, stderr to errVar.
function(live sizeVar errVar)
  # The game the run before left would open paused, and a paused screen runs no frames.
  file(REMOVE "${DATA}/SavedGames.xml")
  execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" "${GAME}" --data-dir "${DATA}" --station 5
                          --frames 20 --screenshot "${WORK}/shot.png" ${ARGN}
                  RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_VARIABLE out TIMEOUT 60)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the live run ${ARGN} ended with ${code}:\n${out}${err}")
  endif()
  png_size("${WORK}/shot.png" size)
  set(${sizeVar} "${size}" PARENT_SCOPE)
  set(${errVar} "${err}" PARENT_SCOPE)
endfunction()

# Byte for byte: a text read would drop the carriage returns.
function(expect_file expected)
  file(READ "${FILE}" bytes HEX)
  string(HEX "${HEAD}${expected}" wanted)
  if(NOT bytes STREQUAL "efbbbf${wanted}")
    file(READ "${FILE}" held)
    message(FATAL_ERROR "Window.xml holds\n${held}\ninstead of\n${expected}")
  endif()
endfunction()

# A first run: the default window, centred, kept.
live(size err)
if(NOT size STREQUAL "540x960")
  message(FATAL_ERROR "the first window is ${size}")
endif()
expect_file("<Window PauseOnFocusLoss=\"1\" X=\"370\" Y=\"32\" Width=\"540\" Height=\"960\" FullScreen=\"0\" />")

# Where the player left it, with the option they chose.
file(WRITE "${FILE}" "${HEAD}<Window PauseOnFocusLoss=\"0\" X=\"700\" Y=\"30\" Width=\"600\" Height=\"700\" FullScreen=\"0\" />")
live(size err)
if(NOT size STREQUAL "600x700")
  message(FATAL_ERROR "the kept 600 x 700 window opened as ${size}")
endif()
expect_file("<Window PauseOnFocusLoss=\"0\" X=\"700\" Y=\"30\" Width=\"600\" Height=\"700\" FullScreen=\"0\" />")

# --size wins for the run, and the kept place stays for the next one.
live(size err --size 400x500)
if(NOT size STREQUAL "400x500")
  message(FATAL_ERROR "--size 400x500 opened ${size}")
endif()
expect_file("<Window PauseOnFocusLoss=\"0\" X=\"700\" Y=\"30\" Width=\"600\" Height=\"700\" FullScreen=\"0\" />")

# Full screen comes back full screen, and keeps the place it goes back to.
file(WRITE "${FILE}" "${HEAD}<Window PauseOnFocusLoss=\"1\" X=\"100\" Y=\"30\" Width=\"600\" Height=\"700\" FullScreen=\"1\" />")
live(size err)
if(NOT size STREQUAL "1280x1024")
  message(FATAL_ERROR "the full-screen window is ${size}")
endif()
expect_file("<Window PauseOnFocusLoss=\"1\" X=\"100\" Y=\"30\" Width=\"600\" Height=\"700\" FullScreen=\"1\" />")

# A display that is gone: the size stays, the window opens in the middle, with a warning.
file(WRITE "${FILE}" "${HEAD}<Window PauseOnFocusLoss=\"1\" X=\"5000\" Y=\"30\" Width=\"600\" Height=\"700\" FullScreen=\"0\" />")
live(size err)
if(NOT size STREQUAL "600x700" OR NOT err MATCHES "warning: The window's place kept from the last run \\(5000, 30\\) lies on no screen")
  message(FATAL_ERROR "the place off the screen gave ${size}:\n${err}")
endif()
expect_file("<Window PauseOnFocusLoss=\"1\" X=\"340\" Y=\"162\" Width=\"600\" Height=\"700\" FullScreen=\"0\" />")

# A broken file: a warning, and the first run's window.
file(WRITE "${FILE}" "<Window X=")
live(size err)
if(NOT size STREQUAL "540x960" OR NOT err MATCHES "warning: Cannot read [^\n]*Window.xml")
  message(FATAL_ERROR "the broken file gave ${size}:\n${err}")
endif()

# Headless: the file is neither read nor written.
file(WRITE "${FILE}" "${HEAD}<Window PauseOnFocusLoss=\"0\" X=\"700\" Y=\"30\" Width=\"600\" Height=\"700\" FullScreen=\"0\" />")
file(READ "${FILE}" before HEX)
game(0 err ARGS --headless --data-dir "${DATA}" --station 5 --frames 3 --screenshot "${WORK}/headless.png")
png_size("${WORK}/headless.png" size)
file(READ "${FILE}" after HEX)
if(NOT size STREQUAL "540x960" OR NOT after STREQUAL before)
  message(FATAL_ERROR "the headless run used or wrote the window file: its window is ${size}")
endif()
