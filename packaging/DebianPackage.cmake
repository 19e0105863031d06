# What the Debian policy wants of a package beyond the install (CPack runs this on its staging
# folder before it packs): a game's executable in /usr/games, no compiler notes in it, the manual
# page compressed, the package's changelog and its copyright file.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${root}/bin/zarnelo")
  message(FATAL_ERROR "no installed game under ${root}")
endif()
# games/ lies as deep as bin/, so the game still finds its data at ../share.
file(RENAME "${root}/bin" "${root}/games")
execute_process(COMMAND strip --remove-section=.comment --remove-section=.note "${root}/games/zarnelo"
                COMMAND_ERROR_IS_FATAL ANY)

# gzip -n: no name or time stamp inside, so the same page packs to the same bytes.
function(gzip_into file)
  execute_process(COMMAND gzip -9n "${file}" RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "gzip ${file} failed (${code})")
  endif()
endfunction()

file(GLOB pages "${root}/share/man/man*/*")
foreach(page IN LISTS pages)
  if(NOT page MATCHES "\\.gz$")
    gzip_into("${page}")
  endif()
endforeach()

set(doc "${root}/share/doc/${CPACK_PACKAGE_NAME}")
file(MAKE_DIRECTORY "${doc}")
file(COPY_FILE "${CPACK_ZARNELO_COPYRIGHT_FILE}" "${doc}/copyright")
file(WRITE "${doc}/changelog" "${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium

  * The build of ${CPACK_PACKAGE_VERSION}.

 -- ${CPACK_PACKAGE_CONTACT}  ${CPACK_ZARNELO_CHANGELOG_DATE}
")
gzip_into("${doc}/changelog")
