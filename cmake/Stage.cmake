# Lays out a complete program folder next to the executable:
#   stage/Version.ini
#   stage/VQ68/vq68, language/*.ini, Init/*.dat
add_custom_target(stage ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VQ_PROGRAM_DIR}/language ${VQ_PROGRAM_DIR}/Init
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/resources/language/english.ini ${VQ_PROGRAM_DIR}/language/english.ini
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/resources/Version.ini ${VQ_STAGE_ROOT}/Version.ini
  COMMENT "Staging the program folder"
  VERBATIM)
# mysetup.ini is the user's own file once the program has run: lay the default only when absent.
add_custom_command(TARGET stage POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/resources/language/mysetup.ini
          -DDST=${VQ_PROGRAM_DIR}/language/mysetup.ini -P ${CMAKE_SOURCE_DIR}/cmake/CopyIfAbsent.cmake
  VERBATIM)
add_dependencies(stage vq68)
