# GoogleTest for every preset: Debian's libgtest-dev natively, Debian's googletest
# sources for the MinGW builds (run under Wine through CMAKE_CROSSCOMPILING_EMULATOR).
include(GoogleTest)

if(CMAKE_CROSSCOMPILING)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  foreach(t gtest gtest_main gmock gmock_main)
    target_link_options(${t} PUBLIC -static)
  endforeach()
else()
  find_package(GTest REQUIRED)
endif()

# dayglass_add_gtest(NAME SOURCES ... [LIBS ...] [LABELS ...])
# One test executable whose cases CTest discovers when it runs them. Windows test
# executables are console programs (gtest's main) and run under wine64.
function(dayglass_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main GTest::gtest project_defaults)
  if(DAYGLASS_FUZZ)
    # The fuzz build holds only the fuzz targets and their corpus replays.
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    return()
  endif()
  # Labels go on the folder, so that every discovered case carries all of them.
  if(T_LABELS)
    set_property(DIRECTORY APPEND PROPERTY LABELS ${T_LABELS})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES TIMEOUT 120)
endfunction()
