# Run by cpack once it has made the Debian package (CPACK_POST_BUILD_SCRIPTS).
# CPack's DEB generator writes as Installed-Size the sum of what stat() says of
# every path it packs: it follows the link bin/vq68 and counts the program a
# second time, and counts each directory as the file system's block size. This
# writes Installed-Size as dpkg-gencontrol counts it (each file its size in KiB
# rounded up, each directory and link 1 KiB, the package's top folder
# included) and packs the package again with dpkg-deb.
# Every folder it packs is then 0755: CPack makes the top folders of what it
# packs (usr/) itself, with the umask of whoever runs it, before the install
# (which sets the folders it makes) runs.
cmake_policy(PUSH)
cmake_policy(VERSION 3.22)

find_program(VQ_DPKG_DEB dpkg-deb)
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  if(NOT VQ_DPKG_DEB)
    message(WARNING "dpkg-deb is missing: Installed-Size of ${deb} is left as CPack wrote it")
    continue()
  endif()
  set(tree ${CPACK_TOPLEVEL_DIRECTORY}/installed-size)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND ${VQ_DPKG_DEB} --raw-extract ${deb} ${tree}
                  RESULT_VARIABLE failed ERROR_VARIABLE why)
  if(failed)
    message(FATAL_ERROR "dpkg-deb could not unpack ${deb}: ${why}")
  endif()

  set(kib 1)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true ${tree}/*)
  foreach(entry IN LISTS tree entries)
    if(IS_DIRECTORY ${entry} AND NOT IS_SYMLINK ${entry})
      file(CHMOD ${entry} PERMISSIONS
           OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
    if(entry STREQUAL tree OR entry MATCHES "^${tree}/DEBIAN(/|$)")
      continue()
    elseif(IS_SYMLINK ${entry} OR IS_DIRECTORY ${entry})
      math(EXPR kib "${kib} + 1")
    else()
      file(SIZE ${entry} bytes)
      math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
    endif()
  endforeach()

  file(READ ${tree}/DEBIAN/control control)
  string(REGEX REPLACE "(^|\n)Installed-Size:[^\n]*" "\\1Installed-Size: ${kib}" control "${control}")
  if(NOT control MATCHES "(^|\n)Installed-Size: ${kib}\n")
    message(FATAL_ERROR "no Installed-Size in the control data of ${deb}")
  endif()
  file(WRITE ${tree}/DEBIAN/control "${control}")
  execute_process(COMMAND ${VQ_DPKG_DEB} --root-owner-group -Zgzip --build ${tree} ${deb}
                  RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE why)
  if(failed)
    message(FATAL_ERROR "dpkg-deb could not pack ${deb} again: ${why}")
  endif()
  file(REMOVE_RECURSE ${tree})
  message(STATUS "Installed-Size of ${deb}: ${kib} KiB")
endforeach()

cmake_policy(POP)
