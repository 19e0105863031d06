# --assets DIR reads the station list of DIR with its art; a list with a value the game cannot play
# is refused before any play, with one error line naming the station, the attribute and the line.
include(${CMAKE_CURRENT_LIST_DIR}/Game.cmake)

set(assets "${WORK}/assets")
file(MAKE_DIRECTORY "${assets}")
foreach(folder art pictures)
  file(CREATE_LINK "${CMAKE_CURRENT_LIST_DIR}/../../assets/${folder}" "${assets}/${folder}" SYMBOLIC)
endforeach()
function(write_list station2)
  file(WRITE "${assets}/stations.xml"
       "<Stations>\n"
       "<Station ID=\"1\" PictureWidth=\"6\" PictureHeight=\"5\" Time=\"60\" Coins=\"0\" Picture=\"pictures/01-Meadow.svg\" />\n"
       "<Station ID=\"2\" PictureWidth=\"5\" PictureHeight=\"4\" ${station2} Coins=\"0\" Picture=\"pictures/02-Fox.svg\" />\n"
       "</Stations>\n")
endfunction()

# The game's own station 2 has a bar of 60 s; this list's has 7.
write_list("Time=\"7\"")
game(0 err ARGS --headless --frames 2 --station 2 --assets "${assets}" --data-dir "${WORK}/data"
     --dump-state "${WORK}/state.txt")
file(READ "${WORK}/state.txt" state)
if(NOT state MATCHES "\ntimeLeft [0-9.]+ 7 [01]\n")
  message(FATAL_ERROR "--assets did not bring its own station list:\n${state}")
endif()

write_list("Time=\"inf\"")
game(1 err ARGS --headless --frames 2 --station 2 --assets "${assets}" --data-dir "${WORK}/data")
expect_one_error("${err}" "Station 2: Attribute 'Time' must be a number of seconds from 1 to 3600, not 'inf' at line: 3, pos: [0-9]+, xml-path: 'Stations/Station'")
