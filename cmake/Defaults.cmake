# Compiler settings shared by every target of the project.

option(DAYGLASS_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(DAYGLASS_FUZZ "Build the libFuzzer targets (clang only)" OFF)

option(DAYGLASS_STRICT "Also -Wpedantic -Wconversion -Wshadow" ON)

add_library(project_defaults INTERFACE)
target_compile_options(project_defaults INTERFACE -Wall -Wextra -Werror)
if(DAYGLASS_STRICT)
  target_compile_options(project_defaults INTERFACE -Wpedantic -Wconversion -Wshadow)
endif()

if(WIN32)
  # Windows 7 SP1 is the oldest system the programs run on: the headers declare nothing
  # newer, so a newer function can only be reached through GetProcAddress.
  target_compile_definitions(project_defaults INTERFACE
    UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
  # Statically linked: the programs and the test executables need no MinGW DLLs.
  target_link_options(project_defaults INTERFACE -static -static-libgcc -static-libstdc++)
elseif(DAYGLASS_SANITIZE)
  target_compile_options(project_defaults INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(project_defaults INTERFACE -fsanitize=address,undefined)
endif()
if(DAYGLASS_FUZZ)
  # Coverage instrumentation for everything the fuzz targets link.
  target_compile_options(project_defaults INTERFACE -fsanitize=fuzzer-no-link)
endif()

# A release that anyone can build again to the same bytes: no build path in the programs
# or their debug information (paths under the build folder begin build/, the others are
# relative to the checkout: of two maps that match, the one given last wins), and no link
# time in the PE header. Dates come from SOURCE_DATE_EPOCH, which scripts/release takes
# from the commit. Every target takes them, whether it links project_defaults or not.
option(DAYGLASS_REPRODUCIBLE "Leave build paths and the link time out of the programs" OFF)
if(DAYGLASS_REPRODUCIBLE)
  add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=>"
                      "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_BINARY_DIR}/=build/>")
  if(WIN32)
    add_link_options(-Wl,--no-insert-timestamp)
  endif()
endif()

# A Windows GUI program with a wWinMain entry point.
function(dayglass_gui_program target)
  target_link_options(${target} PRIVATE -municode -mwindows)
  target_link_libraries(${target} PRIVATE project_defaults)
endfunction()
