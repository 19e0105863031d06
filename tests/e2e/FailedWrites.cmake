# A file the run was asked to write that cannot be written, on a full disk (/dev/full) or in a
# folder that is not there, ends the run with one error line naming it and exit code 1.
include(${CMAKE_CURRENT_LIST_DIR}/Game.cmake)
set(ENV{SDL_RENDER_DRIVER} software)

foreach(name full.png full.jpg)
  file(CREATE_LINK /dev/full "${WORK}/${name}" SYMBOLIC)
endforeach()
# The arguments of a case, separated by '|', then '=' and what its error line says.
set(cases
  "--screenshot|${WORK}/full.png=Cannot write the picture .*full.png: "
  "--screenshot|${WORK}/full.jpg=Cannot write the picture .*full.jpg: "
  "--screenshot|${WORK}/no/such/folder/out.png=Cannot write the picture .*out.png: "
  "--dump-state|/dev/full=Cannot write the state dump /dev/full."
  "--dump-state|${WORK}/no/such/folder/state.txt=Cannot write the state dump .*state.txt."
  "--record|/dev/full=Cannot write the recording /dev/full")
foreach(case IN LISTS cases)
  string(FIND "${case}" "=" at)
  string(SUBSTRING "${case}" 0 ${at} args)
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${case}" ${at} -1 says)
  string(REPLACE "|" ";" args "${args}")
  game(1 err ARGS --headless --frames 2 --data-dir "${WORK}/data" ${args})
  expect_one_error("${err}" "${says}")
endforeach()
