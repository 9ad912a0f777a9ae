# The Windows program's resources, compiled by windres into one COFF object
# linked into the program: dialogs 101 and 105, bitmaps 107 and 112, icon
# 111, string 1, the version block and the manifest.
#
# The generated parts come from the Linux build in VANTOREL_HOST_BUILD (a
# cache variable of cmake/windows.cmake): its rcgen writes the DIALOG
# statements from the very dialog templates the program shows, converts the
# pictures that build renders from the journey (bin/vantorel-dialog.png,
# bin/vantorel-preview.png) into 24-bit BMP, and draws the icon. Build the
# Linux tree first (targets rcgen and saver_pictures).
#
#   vt_add_windows_resources(vantorel)   (cmake/windows.cmake includes this file)
#
# The resources are compiled once, into the build's windows_resources/, for
# every program that carries them (the saver and the tests of its dialogs).

if(NOT VANTOREL_HOST_BUILD)
  message(FATAL_ERROR "The Windows resources need VANTOREL_HOST_BUILD, the Linux build tree (cmake/windows.cmake)")
endif()
set(vt_win32_resources_dir ${CMAKE_CURRENT_LIST_DIR}/resources)

if(CMAKE_RC_COMPILER)
  set(vt_windres ${CMAKE_RC_COMPILER})
else()
  find_program(vt_windres NAMES x86_64-w64-mingw32-windres windres REQUIRED)
endif()

function(vt_add_windows_resources target)
  set(object ${CMAKE_BINARY_DIR}/windows_resources/vantorel_resources.o)
  if(NOT TARGET vt_windows_resources)
    vt_compile_windows_resources(${object})
  endif()
  add_dependencies(${target} vt_windows_resources)
  target_link_libraries(${target} PRIVATE ${object})
endfunction()

function(vt_compile_windows_resources object)
  set(host_bin ${VANTOREL_HOST_BUILD}/bin)
  set(rcgen ${host_bin}/rcgen)
  foreach(needed ${rcgen} ${host_bin}/vantorel-dialog.png ${host_bin}/vantorel-preview.png)
    if(NOT EXISTS ${needed})
      message(WARNING "${needed} is not there yet: build rcgen and saver_pictures in ${VANTOREL_HOST_BUILD} "
                      "before the Windows resources")
    endif()
  endforeach()

  get_filename_component(out ${object} DIRECTORY)
  file(MAKE_DIRECTORY ${out})

  # The version as four numbers, from the project's version or 1.0.0.0.
  set(version_parts ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH}
                    ${PROJECT_VERSION_TWEAK})
  if(NOT PROJECT_VERSION)
    set(version_parts 1)
  endif()
  set(version "")
  foreach(index RANGE 3)
    list(LENGTH version_parts count)
    set(part 0)
    if(index LESS count)
      list(GET version_parts ${index} part)
    endif()
    if(part STREQUAL "")
      set(part 0)
    endif()
    list(APPEND version ${part})
  endforeach()
  string(REPLACE ";" "." VANTOREL_RESOURCE_VERSION "${version}")
  string(REPLACE ";" "," VANTOREL_RESOURCE_VERSION_COMMAS "${version}")
  configure_file(${vt_win32_resources_dir}/vantorel_version.rc.in ${out}/vantorel_version.rc @ONLY)
  configure_file(${vt_win32_resources_dir}/vantorel.manifest.in ${out}/vantorel.manifest @ONLY)

  add_custom_command(OUTPUT ${out}/vantorel_generated.rc
    COMMAND ${rcgen} script ${out}/vantorel_generated.rc
    DEPENDS ${rcgen}
    COMMENT "Writing the dialog resources"
    VERBATIM)
  add_custom_command(OUTPUT ${out}/vantorel-dialog.bmp
    COMMAND ${rcgen} dialog-bitmap ${host_bin}/vantorel-dialog.png ${out}/vantorel-dialog.bmp
    DEPENDS ${rcgen} ${host_bin}/vantorel-dialog.png
    COMMENT "Converting bitmap 107"
    VERBATIM)
  add_custom_command(OUTPUT ${out}/vantorel-preview.bmp
    COMMAND ${rcgen} bitmap ${host_bin}/vantorel-preview.png ${out}/vantorel-preview.bmp
    DEPENDS ${rcgen} ${host_bin}/vantorel-preview.png
    COMMENT "Converting bitmap 112"
    VERBATIM)
  # Each size also as a PNG beside it, to look at.
  set(icon_pngs "")
  foreach(size 16 24 32 48 64 256)
    list(APPEND icon_pngs ${out}/icon-${size}.png)
  endforeach()
  add_custom_command(OUTPUT ${out}/vantorel.ico
    COMMAND ${rcgen} icon ${out}/vantorel.ico ${out}
    DEPENDS ${rcgen}
    BYPRODUCTS ${icon_pngs}
    COMMENT "Drawing icon 111"
    VERBATIM)

  add_custom_command(OUTPUT ${object}
    COMMAND ${vt_windres} --input-format=rc --output-format=coff
      -I ${out} -I ${vt_win32_resources_dir}
      -i ${vt_win32_resources_dir}/vantorel.rc -o ${object}
    DEPENDS ${vt_win32_resources_dir}/vantorel.rc ${out}/vantorel_generated.rc ${out}/vantorel_version.rc
      ${out}/vantorel.manifest ${out}/vantorel-dialog.bmp ${out}/vantorel-preview.bmp ${out}/vantorel.ico
    COMMENT "Compiling the Windows resources"
    VERBATIM)
  add_custom_target(vt_windows_resources DEPENDS ${object})
endfunction()
