# What `cmake --install` puts where (the layout of install_layout.cmake): the
# program, its data archive and pictures, the audio module, the hack
# description for xscreensaver-settings, the manual page and the desktop
# entry of the configuration dialog. The Debian package is made from these.
install(TARGETS vantorel RUNTIME DESTINATION ${VANTOREL_INSTALL_PROGRAMDIR})
install(TARGETS bass LIBRARY DESTINATION ${VT_INSTALL_MODULEDIR})
install(FILES
    ${PROJECT_BINARY_DIR}/data/data.sdd
    ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/vantorel-preview.png
    ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/vantorel-dialog.png
  DESTINATION ${VT_INSTALL_DATADIR})
install(FILES ${PROJECT_SOURCE_DIR}/xscreensaver/vantorel.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)

# The manual page names the installed files where this installation puts
# them; the desktop entry starts the installed program's dialog.
cmake_path(ABSOLUTE_PATH VANTOREL_INSTALL_PROGRAMDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
  OUTPUT_VARIABLE program_directory)
set(VT_INSTALLED_PROGRAM ${program_directory}/vantorel)
set(VT_INSTALLED_DATADIR ${CMAKE_INSTALL_FULL_DATADIR}/vantorel)
set(VT_INSTALLED_MODULEDIR ${CMAKE_INSTALL_FULL_LIBDIR}/vantorel)
set(VT_INSTALLED_CONFIGDIR ${CMAKE_INSTALL_FULL_DATADIR}/xscreensaver/config)
configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/vantorel.6.in ${PROJECT_BINARY_DIR}/vantorel.6 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vantorel.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/vantorel-settings.desktop.in
  ${PROJECT_BINARY_DIR}/vantorel-settings.desktop @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vantorel-settings.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
