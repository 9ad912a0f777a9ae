# The Windows build, cross-compiled with mingw-w64 (see cmake/mingw-w64.cmake).
#
# Everything above the platform layer includes <GL/gl.h> without
# <windows.h>: the three macros it needs from that header are defined here,
# and the Win32 backend's sources drop them before including <windows.h>.
# The data archive, the audio module's data and the saver's pictures are
# made by the Linux build (VANTOREL_HOST_BUILD), whose tools run here.
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX
  "WINGDIAPI=__declspec(dllimport)" "APIENTRY=__stdcall" "CALLBACK=__stdcall")
# One static program: it needs only the system's DLLs (and bass.dll).
add_link_options(-static -static-libgcc -static-libstdc++)

set(VANTOREL_HOST_BUILD "${PROJECT_SOURCE_DIR}/build" CACHE PATH
  "The Linux build tree whose data archive and pictures the Windows build ships")
if(NOT EXISTS "${VANTOREL_HOST_BUILD}/data/data.sdd")
  message(FATAL_ERROR "The Windows build needs the Linux build's data archive: build ${VANTOREL_HOST_BUILD} first")
endif()

find_package(OpenGL REQUIRED)
include(${PROJECT_SOURCE_DIR}/src/platform/win32/resources.cmake)

# Test programs run through Wine (scripts/test-windows prepares its prefix).
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# The data directory of the Windows build holds what the saver loads at run
# time: the archive beside the audio module (bass.dll, built here).
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/data)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/data/data.sdd
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VANTOREL_HOST_BUILD}/data/data.sdd ${CMAKE_BINARY_DIR}/data/data.sdd
  DEPENDS ${VANTOREL_HOST_BUILD}/data/data.sdd
  COMMENT "Copying the data archive of the Linux build")
add_custom_target(data_archive ALL DEPENDS ${CMAKE_BINARY_DIR}/data/data.sdd)
