# CMake toolchain for 64-bit Windows: mingw-w64's posix-thread compilers, the
# static libraries of scripts/windows-deps, and fully static runtime linking.
#
#   prefix=$(scripts/windows-deps | tail -n 1)
#   cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#         -DVANTOREL_WIN64_DEPS=$prefix
#
# VANTOREL_WIN64_DEPS may also come from the environment. Libraries, headers,
# CMake packages and pkg-config modules are looked up in that prefix only (and
# in the mingw-w64 system directory, for the Windows import libraries).
# Executables need only system DLLs: libgcc, libstdc++ and winpthread are
# linked in statically. Tests built with this file run through Wine when the
# project sets CMAKE_CROSSCOMPILING_EMULATOR to wine.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VANTOREL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VANTOREL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VANTOREL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VANTOREL_MINGW_TRIPLE}-windres)

# try_compile projects read this file again without the cache: the
# environment carries the prefix into them.
if(NOT VANTOREL_WIN64_DEPS AND DEFINED ENV{VANTOREL_WIN64_DEPS})
  set(VANTOREL_WIN64_DEPS "$ENV{VANTOREL_WIN64_DEPS}")
endif()
if(NOT VANTOREL_WIN64_DEPS)
  message(FATAL_ERROR "Set VANTOREL_WIN64_DEPS to the prefix that scripts/windows-deps prints")
endif()
set(VANTOREL_WIN64_DEPS "${VANTOREL_WIN64_DEPS}" CACHE PATH "Prefix of the cross-built Windows libraries")
set(ENV{VANTOREL_WIN64_DEPS} "${VANTOREL_WIN64_DEPS}")

set(CMAKE_FIND_ROOT_PATH "${VANTOREL_WIN64_DEPS}" /usr/${VANTOREL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_LIBDIR} "${VANTOREL_WIN64_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -static)
