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

# A Windows GUI program with a wWinMain entry point.
function(dayglass_gui_program target)
  target_link_options(${target} PRIVATE -municode -mwindows)
  target_link_libraries(${target} PRIVATE project_defaults)
endfunction()
