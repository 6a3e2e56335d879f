# Run by cpack once it has made the package (CPACK_POST_BUILD_SCRIPTS, after
# DebInstalledSize.cmake). Run by root from a build folder of another user,
# cpack leaves there, as root's, the package, the folder it was put in and
# cpack's work folder _CPack_Packages: the user's own cpack or test command
# could then neither replace nor remove them. Whatever of these lies in the
# build folder is given to the build folder's owner. (The install's
# install_manifest.txt is seen to by the install itself.)
cmake_policy(PUSH)
cmake_policy(VERSION 3.22)

# Gives a path in the build folder (with what it holds, given -R) to the
# build folder's owner.
function(give path)
  string(FIND "${path}/" "${build}/" at)
  if(at EQUAL 0 AND NOT path STREQUAL build AND (EXISTS "${path}" OR IS_SYMLINK "${path}"))
    execute_process(COMMAND chown ${ARGN} --no-dereference "--reference=${build}" "${path}"
                    RESULT_VARIABLE failed ERROR_VARIABLE why)
    if(failed)
      message(WARNING "Could not give ${path} to the owner of ${build}: ${why}")
    endif()
  endif()
endfunction()

execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 build)
if(uid STREQUAL "0" AND IS_DIRECTORY "${build}")
  file(REAL_PATH "${build}" build)
  file(REAL_PATH "${CPACK_PACKAGE_DIRECTORY}" package_dir)
  give("${package_dir}")
  give("${package_dir}/_CPack_Packages" -R)
  # The package is made in the work folder; cpack copies it to the package
  # folder after this script, over a file of the same contents as it is. It
  # is put there now, and given to the user, so the copy stays the user's.
  set(out "${CPACK_OUTPUT_FILE_PREFIX}")
  if(NOT out)
    set(out "${package_dir}")
  endif()
  foreach(file IN LISTS CPACK_PACKAGE_FILES)
    get_filename_component(name "${file}" NAME)
    if(EXISTS "${file}" AND NOT IS_SYMLINK "${out}/${name}")
      file(COPY_FILE "${file}" "${out}/${name}")
    endif()
    give("${file}")
    give("${out}/${name}")
  endforeach()
endif()

cmake_policy(POP)
