# The game's own scene headless: the end of the asked-for frames quits the way a player quits, so
# the settings are written whole; every window --window opens gives its screenshot.
include(${CMAKE_CURRENT_LIST_DIR}/Game.cmake)

set(data "${WORK}/data")
file(MAKE_DIRECTORY "${data}")
# A file that loads but names only what it must: quitting writes every field.
file(WRITE "${data}/Settings.xml" "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Settings SkinIndex=\"0\" Language=\"Magyar\" StationID=\"\">\r\n</Settings>")
game(0 err ARGS --headless --frames 5 --data-dir "${data}")
file(READ "${data}/Settings.xml" saved)
if(NOT saved MATCHES "Language=\"Magyar\" PutMode=\"SingleClick\"" OR NOT saved MATCHES "<InfoPopupSettings ")
  message(FATAL_ERROR "the run did not save the settings when it ended:\n${saved}")
endif()
string(REGEX MATCHALL "error: [^\n]*" errors "${err}")
if(errors)
  message(FATAL_ERROR "errors at start:\n${err}")
endif()

foreach(window menu settings about pause gate info)
  game(0 err ARGS --headless --frames 2 --size 540x960 --window ${window} --lang hu --data-dir "${data}"
       --screenshot "${WORK}/${window}.png")
  png_size("${WORK}/${window}.png" written)
  if(NOT written STREQUAL "540x960")
    message(FATAL_ERROR "--window ${window}: no screenshot of 540x960 (${written})")
  endif()
endforeach()
# The razor's explanation was shown once, for good: its flag reached the file when the run ended.
file(READ "${data}/Settings.xml" saved)
if(NOT saved MATCHES "<InfoPopupSettings Razor=\"1\" Recycler=\"0\"")
  message(FATAL_ERROR "--window info did not remember the razor's explanation:\n${saved}")
endif()
