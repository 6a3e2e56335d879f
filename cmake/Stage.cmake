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

# The default data files of the Init folder, written by tools/initgen from the
# program's own defaults: one per model type and band variant it offers, and
# the fallback QX40UV_0.dat.
set(VQ_INIT_FILES ${VQ_PROGRAM_DIR}/Init/QX40UV_0.dat)
foreach(band 0 1 2 3 4 5 6 7 15 16 17)
  list(APPEND VQ_INIT_FILES ${VQ_PROGRAM_DIR}/Init/VQ_68UV_${band}.dat)
endforeach()
foreach(band 8 9 10 11 15 16 17)
  list(APPEND VQ_INIT_FILES ${VQ_PROGRAM_DIR}/Init/VQ_68SU_${band}.dat)
endforeach()
foreach(band 12 13 14 15)
  list(APPEND VQ_INIT_FILES ${VQ_PROGRAM_DIR}/Init/VQ_68SV_${band}.dat)
endforeach()
add_custom_command(OUTPUT ${VQ_INIT_FILES}
  COMMAND initgen ${VQ_PROGRAM_DIR}/Init
  DEPENDS initgen
  COMMENT "Writing the default data files"
  VERBATIM)
add_custom_target(stage_init DEPENDS ${VQ_INIT_FILES})
add_dependencies(stage stage_init)
