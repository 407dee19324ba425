# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-building for 64-bit Windows on Debian with the MinGW-w64 compilers
# (the posix thread model, which Qt needs). LORVEN_WINDOWS_PREFIX names the
# folder where tools/build-windows.sh installed Qt and FFTW for Windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(lorven_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${lorven_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${lorven_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${lorven_mingw}-windres)

if(NOT LORVEN_WINDOWS_PREFIX AND DEFINED ENV{LORVEN_WINDOWS_PREFIX})
    set(LORVEN_WINDOWS_PREFIX $ENV{LORVEN_WINDOWS_PREFIX})
endif()
# Passed on to the compiler checks' own projects.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LORVEN_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${lorven_mingw} ${LORVEN_WINDOWS_PREFIX})
# pkg-config (FFTW) looks only at the Windows libraries.
set(ENV{PKG_CONFIG_LIBDIR} "${LORVEN_WINDOWS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs built here run under Wine when a build step or a test runs them.
find_program(LORVEN_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(LORVEN_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${LORVEN_WINE})
endif()
