# Shared by the end-to-end scripts: run the game and check how it ended.
#   game(<expected exit code> <output variable for stderr> [UNSET_DISPLAY | DISPLAY <name>] ARGS ...)
# UNSET_DISPLAY runs it with no display at all, DISPLAY with that X display and no other.
function(game expected errVar)
  cmake_parse_arguments(PARSE_ARGV 2 G "UNSET_DISPLAY" "DISPLAY" "ARGS")
  set(command "${GAME}")
  if(G_UNSET_DISPLAY)
    set(command ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER "${GAME}")
  elseif(G_DISPLAY)
    set(command ${CMAKE_COMMAND} -E env --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER "DISPLAY=${G_DISPLAY}"
        "${GAME}")
  endif()
  execute_process(COMMAND ${command} ${G_ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 60)
  if(NOT code STREQUAL "${expected}")
    message(FATAL_ERROR "zarnelo ${G_ARGS}: exit code ${code}, expected ${expected}\n${out}${err}")
  endif()
  set(${errVar} "${err}" PARENT_SCOPE)
endfunction()

# The width and height a PNG file's header gives.
function(png_size file outVar)
  file(READ "${file}" header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 w)
  string(SUBSTRING "${header}" 8 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  set(${outVar} "${w}x${h}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
