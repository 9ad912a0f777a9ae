# Where an installation puts the program, its data and its audio module, and
# how the program finds the other two from its own directory: the relative
# ways VT_DATA_FROM_PROGRAM and VT_MODULE_FROM_PROGRAM, which the settings
# library is compiled with. Installed, the program needs no setting to start.
#   VANTOREL_INSTALL_PROGRAMDIR  the program (default bin; the Debian package
#                                uses libexec/xscreensaver, where xscreensaver
#                                keeps its hacks)
#   DATADIR/vantorel             data.sdd and the saver's pictures
#   LIBDIR/vantorel              the audio module, libbass.so
include(GNUInstallDirs)
set(VANTOREL_INSTALL_PROGRAMDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
  "Directory of the installed program, relative to the prefix")
set(VT_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/vantorel)
set(VT_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/vantorel)

function(vt_path_from_program out directory)
  cmake_path(ABSOLUTE_PATH VANTOREL_INSTALL_PROGRAMDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
    NORMALIZE OUTPUT_VARIABLE program_directory)
  cmake_path(ABSOLUTE_PATH directory BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} NORMALIZE)
  file(RELATIVE_PATH relative ${program_directory} ${directory})
  set(${out} ${relative} PARENT_SCOPE)
endfunction()
vt_path_from_program(VT_DATA_FROM_PROGRAM ${VT_INSTALL_DATADIR})
vt_path_from_program(VT_MODULE_FROM_PROGRAM ${VT_INSTALL_MODULEDIR})
