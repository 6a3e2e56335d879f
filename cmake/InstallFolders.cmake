# Run by the install (cmake --install, cpack, scripts/uninstall.sh), included
# from cmake_install.cmake before the first file is laid down. Install.cmake
# sets before it:
#   VQ_BUILD_DIR        the build folder
#   VQ_INSTALL_FOLDERS  every folder of the install's layout, relative to the prefix
#   VQ_OWN_FOLDERS      those that are the program's alone
#   VQ_FOLDER_RECORD    the file, relative to the prefix, that keeps the folders made
#
# CMake makes the folders it installs into with the process's umask, so under
# umask 077 they would be 0700 and other users could not run the program. The
# install notes here which folders of its layout (and which folders above the
# prefix) are not there yet, and vq_install_end() makes those it made 0755,
# and the program's own folders (lib/vq68/...) too. It never changes another
# folder that was there before, as /usr/local/share.
#
# An install into its final place (no DESTDIR: neither cpack's nor the
# uninstall's scratch install) keeps the folders it made under the prefix in
# VQ_FOLDER_RECORD, joined to those of earlier installs, so that
# scripts/uninstall.sh removes those that are left empty (and the program's
# own folders), and no other.
#
# Run by root from a build folder of another user (sudo cmake --install), the
# install would leave there an install_manifest.txt of root's that the user's
# next install or cpack cannot write. The manifest is written in place at the
# end of the install, so it is made (or taken back) here, as the build
# folder's owner's.

cmake_policy(VERSION 3.22)

set(vq_root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

# The folders the install is about to make: the prefix and the folders above
# it up to the first that is there, and the layout's folders that are not
# there.
set(vq_made_above)
set(vq_made)
set(vq_dir "${vq_root}")
while(NOT IS_DIRECTORY "${vq_dir}")
  if(vq_dir STREQUAL vq_root)
    list(APPEND vq_made ".")
  else()
    list(APPEND vq_made_above "${vq_dir}")
  endif()
  get_filename_component(vq_parent "${vq_dir}" DIRECTORY)
  if(vq_parent STREQUAL vq_dir OR vq_parent STREQUAL "")
    break()
  endif()
  set(vq_dir "${vq_parent}")
endwhile()
foreach(vq_folder IN LISTS VQ_INSTALL_FOLDERS)
  if(NOT IS_DIRECTORY "${vq_root}/${vq_folder}")
    list(APPEND vq_made "${vq_folder}")
  endif()
endforeach()

execute_process(COMMAND id -u OUTPUT_VARIABLE vq_uid OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(vq_uid STREQUAL "0")
  if(CMAKE_INSTALL_COMPONENT)
    set(vq_manifest "${VQ_BUILD_DIR}/install_manifest_${CMAKE_INSTALL_COMPONENT}.txt")
  else()
    set(vq_manifest "${VQ_BUILD_DIR}/install_manifest.txt")
  endif()
  if(NOT EXISTS "${vq_manifest}" AND NOT IS_SYMLINK "${vq_manifest}")
    file(TOUCH "${vq_manifest}")
  endif()
  execute_process(COMMAND chown --no-dereference "--reference=${VQ_BUILD_DIR}" "${vq_manifest}"
                  RESULT_VARIABLE vq_failed ERROR_VARIABLE vq_why)
  if(vq_failed)
    message(WARNING "Could not give ${vq_manifest} to the owner of ${VQ_BUILD_DIR}: ${vq_why}")
  endif()
endif()

function(vq_install_end)
  # Every file lies in a folder of the layout, or the folders above would be
  # left to the umask.
  foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    get_filename_component(folder "${file}" DIRECTORY)
    file(RELATIVE_PATH folder "${CMAKE_INSTALL_PREFIX}" "${folder}")
    if(NOT folder IN_LIST VQ_INSTALL_FOLDERS)
      message(FATAL_ERROR "${file} lies in ${folder}, which is not among the install's folders (VQ_INSTALL_FOLDERS in cmake/Install.cmake)")
    endif()
  endforeach()

  set(dirs_0755 ${vq_made_above})
  foreach(folder IN LISTS vq_made VQ_OWN_FOLDERS)
    list(APPEND dirs_0755 "${vq_root}/${folder}")
  endforeach()

  if("$ENV{DESTDIR}" STREQUAL "")
    set(record "${vq_root}/${VQ_FOLDER_RECORD}")
    set(made ${vq_made})
    if(EXISTS "${record}" AND NOT IS_SYMLINK "${record}")
      file(STRINGS "${record}" earlier REGEX "^[^#]")
      foreach(folder IN LISTS earlier)
        if(folder STREQUAL "." OR folder IN_LIST VQ_INSTALL_FOLDERS)
          list(APPEND made "${folder}")
        endif()
      endforeach()
    endif()
    list(REMOVE_DUPLICATES made)
    list(SORT made)
    string(REPLACE ";" "\n" lines "${made}")
    file(WRITE "${record}"
      "# The folders under this prefix that the install of the program made: the\n"
      "# uninstall (scripts/uninstall.sh) removes those that are left empty.\n"
      "${lines}\n")
    file(CHMOD "${record}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    set(CMAKE_INSTALL_MANIFEST_FILES ${CMAKE_INSTALL_MANIFEST_FILES} "${CMAKE_INSTALL_PREFIX}/${VQ_FOLDER_RECORD}" PARENT_SCOPE)
  endif()

  foreach(dir IN LISTS dirs_0755)
    if(IS_DIRECTORY "${dir}" AND NOT IS_SYMLINK "${dir}")
      file(CHMOD "${dir}" PERMISSIONS
           OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
  endforeach()
endfunction()
