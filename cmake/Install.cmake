# Installs the program as a Linux desktop program, under CMAKE_INSTALL_PREFIX
# (default /usr/local):
#   lib/vq68/Version.ini                   the version table, in the program folder's parent
#   lib/vq68/VQ68/vq68                     the program folder: executable,
#   lib/vq68/VQ68/language/*.ini           language files and the shipped mysetup.ini,
#   lib/vq68/VQ68/Init/*.dat               default data files
#   lib/vq68/VQ68/installed                the mark of an installed program folder
#   lib/vq68/VQ68/install-folders          the folders the install made, for the uninstall
#                                          (not in the package: cmake/InstallFolders.cmake)
#   bin/vq68 -> ../lib/vq68/VQ68/vq68      the command on the PATH
#   share/applications/vq68.desktop        the menu entry
#   share/icons/hicolor/scalable/apps/vq68.svg
#   share/icons/hicolor/<N>x<N>/apps/vq68.png  the icon drawn at N = 16 ... 256
#   share/man/man1/vq68.1.gz               the manual page
#   share/doc/vq68/copyright, changelog.gz the licence and the changes, as Debian lays them out
# The program folder is a private folder of executable and data that belong
# together (the program finds its files beside itself and Version.ini above
# itself), which is what lib/<package>/ is for. Other program versions go
# beside VQ68/ in lib/vq68/. The program finds the mark "installed" in its
# folder and then keeps the files it writes in each user's configuration
# folder, whoever runs it (root too), so it never changes its install.
set(VQ_INSTALL_BASE lib/vq68)
set(VQ_INSTALL_PROGRAM ${VQ_INSTALL_BASE}/VQ68)
set(VQ_ICON_SIZES 16 24 32 48 64 128 256)

# The folders the install lays files in, and the folders above them: its
# layout. The program's own are those no other program shares.
set(VQ_OWN_FOLDERS ${VQ_INSTALL_BASE} ${VQ_INSTALL_PROGRAM} ${VQ_INSTALL_PROGRAM}/language
                   ${VQ_INSTALL_PROGRAM}/Init share/doc/vq68)
set(VQ_INSTALL_FOLDERS)
foreach(folder ${VQ_OWN_FOLDERS} bin share/applications share/icons/hicolor/scalable/apps share/man/man1)
  while(folder)
    list(APPEND VQ_INSTALL_FOLDERS ${folder})
    get_filename_component(folder ${folder} DIRECTORY)
  endwhile()
endforeach()
foreach(size ${VQ_ICON_SIZES})
  list(APPEND VQ_INSTALL_FOLDERS share/icons/hicolor/${size}x${size} share/icons/hicolor/${size}x${size}/apps)
endforeach()
list(REMOVE_DUPLICATES VQ_INSTALL_FOLDERS)
list(SORT VQ_INSTALL_FOLDERS)

# Folders the install makes are 0755 whatever the umask (files are 0644, and
# 0755 for the program): CMake makes them with the umask, so the install sets
# the mode of each folder it made once its files are laid down
# (cmake/InstallFolders.cmake, which also keeps the list of the folders it
# made for the uninstall).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The files the install takes from the build folder (the launcher link is made
# by configuring). The target "program" builds them all, and the install
# checks them before it lays anything down: on a build that lacks one it
# stops at once, naming what to build.
set(VQ_ICONS ${CMAKE_BINARY_DIR}/icons)
set(VQ_ICON_PNGS)
foreach(size ${VQ_ICON_SIZES})
  list(APPEND VQ_ICON_PNGS ${VQ_ICONS}/${size}x${size}/apps/vq68.png)
endforeach()
set(VQ_PACKAGE_DOCS ${CMAKE_BINARY_DIR}/package-docs)
set(VQ_BUILT_DOCS ${VQ_PACKAGE_DOCS}/vq68.1.gz ${VQ_PACKAGE_DOCS}/changelog.gz)
install(CODE "
  set(inputs \"$<TARGET_FILE:vq68>;${VQ_INIT_FILES};${VQ_ICON_PNGS};${VQ_BUILT_DOCS}\")
  set(missing)
  foreach(f IN LISTS inputs)
    if(NOT EXISTS \"\${f}\")
      string(APPEND missing \"\n  \${f}\")
    endif()
  endforeach()
  if(missing)
    message(FATAL_ERROR \"The build lacks files the install lays down:\${missing}\\nBuild them first: cmake --build ${CMAKE_BINARY_DIR} --target program\")
  endif()")
install(CODE "
  set(VQ_BUILD_DIR \"${CMAKE_BINARY_DIR}\")
  set(VQ_INSTALL_FOLDERS \"${VQ_INSTALL_FOLDERS}\")
  set(VQ_OWN_FOLDERS \"${VQ_OWN_FOLDERS}\")
  set(VQ_FOLDER_RECORD \"${VQ_INSTALL_PROGRAM}/install-folders\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/InstallFolders.cmake\")")

install(TARGETS vq68 RUNTIME DESTINATION ${VQ_INSTALL_PROGRAM})
# The shipped mysetup.ini, not the staged one a run of the build may have changed.
install(FILES ${CMAKE_SOURCE_DIR}/resources/language/english.ini
              ${CMAKE_SOURCE_DIR}/resources/language/mysetup.ini
        DESTINATION ${VQ_INSTALL_PROGRAM}/language)
install(FILES ${VQ_INIT_FILES} DESTINATION ${VQ_INSTALL_PROGRAM}/Init)
install(FILES ${CMAKE_SOURCE_DIR}/resources/package/installed DESTINATION ${VQ_INSTALL_PROGRAM})
install(FILES ${CMAKE_SOURCE_DIR}/resources/Version.ini DESTINATION ${VQ_INSTALL_BASE})

# A relative link, so it holds under any prefix and inside the package.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/launcher)
file(CREATE_LINK ../${VQ_INSTALL_PROGRAM}/vq68 ${CMAKE_BINARY_DIR}/launcher/vq68 SYMBOLIC)
install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/vq68 DESTINATION bin)

install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/vq68.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/vq68.svg DESTINATION share/icons/hicolor/scalable/apps)

# The same icon as PNG pictures of fixed sizes, for menus and docks that show
# no SVG (the icon theme asks for 48x48 at least), drawn from the SVG by
# tools/iconrender at build time.
add_custom_command(OUTPUT ${VQ_ICON_PNGS}
  COMMAND iconrender ${CMAKE_SOURCE_DIR}/resources/desktop/vq68.svg ${VQ_ICONS} ${VQ_ICON_SIZES}
  DEPENDS iconrender ${CMAKE_SOURCE_DIR}/resources/desktop/vq68.svg
  COMMENT "Drawing the program's icon at its fixed sizes"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${VQ_ICON_PNGS})
foreach(size ${VQ_ICON_SIZES})
  install(FILES ${VQ_ICONS}/${size}x${size}/apps/vq68.png DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

# The manual page and the changelog, compressed as Debian wants them (gzip -9n:
# no name or time stamp, so the same sources give the same bytes).
find_program(VQ_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${VQ_BUILT_DOCS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VQ_PACKAGE_DOCS}
  COMMAND ${VQ_GZIP} -9n -c ${CMAKE_SOURCE_DIR}/resources/package/vq68.1 > ${VQ_PACKAGE_DOCS}/vq68.1.gz
  COMMAND ${VQ_GZIP} -9n -c ${CMAKE_SOURCE_DIR}/resources/package/changelog > ${VQ_PACKAGE_DOCS}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/package/vq68.1 ${CMAKE_SOURCE_DIR}/resources/package/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(package_docs ALL DEPENDS ${VQ_BUILT_DOCS})
install(FILES ${VQ_PACKAGE_DOCS}/vq68.1.gz DESTINATION share/man/man1)
install(FILES ${CMAKE_SOURCE_DIR}/resources/package/copyright ${VQ_PACKAGE_DOCS}/changelog.gz
        DESTINATION share/doc/vq68)

# The last step of the install: the folders it made become 0755.
install(CODE "vq_install_end()")

# The program, its staged folder and all the install takes from the build
# folder: what the run command builds, enough for cmake --install and cpack.
add_custom_target(program ALL)
add_dependencies(program vq68 stage icons package_docs)

# ---- Debian package: cpack -G DEB (in the build folder) ---------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vq68)
set(CPACK_PACKAGE_VERSION 2.0.0)
set(CPACK_PACKAGE_VENDOR VQ68)
set(CPACK_PACKAGE_CONTACT "VQ68 Programmer maintainers <maintainers@vq68-programmer.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Programmer for VQ68 two-way radios")
# Lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
  "Reads, edits and writes the channels and settings of VQ68 two-way radios
over a serial port (a USB programming cable), and keeps them in data files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The packages of the libraries the program links (Debian's Qt 6 runtime; on
# Debian 12 libqt6gui6 also holds the X11 platform plugin), and libqt6svg6,
# whose plugin draws the toolbar's pictures. scripts/package.sh checks the
# list against the program.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6, libgcc-s1, libstdc++6, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6serialport6 (>= 6.4), libqt6printsupport6 (>= 6.4), libqt6svg6 (>= 6.4)")
# CPack's own Installed-Size counts the program twice (through the link) and
# each directory as a block: a script after it writes what dpkg would.
# Then, run by root from a build folder of another user, what cpack leaves
# there is given to that user.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebInstalledSize.cmake ${CMAKE_SOURCE_DIR}/cmake/PackageOwner.cmake)
include(CPack)
