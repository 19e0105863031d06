# render-svg writes only .png files: a width typed in place of the output name is refused before
# a picture named after it lands in the folder the tool was run in.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${RENDER_SVG}" "${SVG}" 427 WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE code
                ERROR_VARIABLE err)
file(GLOB written "${WORK}/*")
if(NOT code EQUAL 2 OR written OR NOT err MATCHES "the output is a .png file, not '427'")
  message(FATAL_ERROR "render-svg in.svg 427: exit code ${code}, wrote '${written}':\n${err}")
endif()
