# The desktop entry, the AppStream metainfo and the manual page pass their own validators, which
# are what desktops, software centres and lintian read them with. BUILD is the build tree.
set(APP_ID example.zarnelo.Zarnelo)
function(validator)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0 OR err MATCHES "[^ \n]")
    message(FATAL_ERROR "${ARGN}: exit code ${code}\n${out}${err}")
  endif()
endfunction()
foreach(tool desktop-file-validate appstreamcli man)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message(FATAL_ERROR "no ${tool}: ./dev.sh test installs it (packages desktop-file-utils, appstream, man-db)")
  endif()
endforeach()
validator(desktop-file-validate "${SOURCE}/packaging/${APP_ID}.desktop")
validator(appstreamcli validate --no-net --pedantic "${BUILD}/packaging/${APP_ID}.metainfo.xml")
# As lintian checks a manual page: groff's warnings on stderr.
validator(${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z
          "${BUILD}/packaging/zarnelo.6")
