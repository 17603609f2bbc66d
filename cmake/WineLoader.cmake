# The emulator of a Windows build: Wine's loader, started without address randomization
# where the system allows it, so that its heap never lands on the shared user data page
# that Wine needs (scripts/lib/wine-env.sh says more).
function(dayglass_use_wine_loader loader)
  execute_process(COMMAND setarch -R true RESULT_VARIABLE fixed_layout OUTPUT_QUIET ERROR_QUIET)
  if(fixed_layout EQUAL 0)
    set(CMAKE_CROSSCOMPILING_EMULATOR setarch -R ${loader} PARENT_SCOPE)
  else()
    set(CMAKE_CROSSCOMPILING_EMULATOR ${loader} PARENT_SCOPE)
  endif()
endfunction()
