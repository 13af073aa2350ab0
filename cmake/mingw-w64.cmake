# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix
# thread model: the win32 one has no std::mutex or std::thread). Programs
# are linked statically, so that they need no DLL besides Windows' own.
#
# TOLVANE_WINDOWS_DEPS names a folder with libraries built for mingw (lib/,
# include/): scripts/windows.sh puts GeographicLib and GoogleTest there.
# Programs run on this machine under Wine (TOLVANE_WINE), so that CTest can
# run the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TOLVANE_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOLVANE_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOLVANE_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TOLVANE_MINGW}-windres)

set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TOLVANE_WINDOWS_DEPS TOLVANE_WINE)
set(CMAKE_FIND_ROOT_PATH /usr/${TOLVANE_MINGW} ${TOLVANE_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

if(TOLVANE_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TOLVANE_WINE})
endif()
