# Cross-compiling with Debian's MinGW-w64 for i686 Windows.
# The -posix compilers give std::thread and std::mutex whatever the system's alternatives say.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER   i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER  i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Tests of this build run under Wine's 32-bit loader (Debian's wine32:i386), which Debian
# keeps outside PATH. Not /usr/bin/wine: without wine32 it hands the program to wine64.
find_program(WINE32 NAMES wine PATHS /usr/lib/wine /usr/lib/i386-linux-gnu/wine NO_DEFAULT_PATH)
if(WINE32)
  include(${CMAKE_CURRENT_LIST_DIR}/WineLoader.cmake)
  dayglass_use_wine_loader(${WINE32})
endif()
