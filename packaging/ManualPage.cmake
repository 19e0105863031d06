# Writes the manual page from the game's own option table: GAME --manual-page > OUT.
#   cmake -DGAME=<zarnelo> -DOUT=<zarnelo.6> -P ManualPage.cmake
# A sanitizer build's leak check would fail the build over librsvg's and fontconfig's caches.
set(ENV{ASAN_OPTIONS} detect_leaks=0)
execute_process(COMMAND "${GAME}" --manual-page OUTPUT_FILE "${OUT}.new" RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${GAME} --manual-page failed (${code})")
endif()
file(RENAME "${OUT}.new" "${OUT}")
