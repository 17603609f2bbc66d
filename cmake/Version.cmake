# The version number lives in one place, the project's version: the widget's version
# information reads it from this generated header, and the scripts read it from the
# cache (scripts/lib/project-version.sh): release for the setups, their file names and
# the zips, bench for the setup it measures.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${CMAKE_BINARY_DIR}/generated/dayglass_version.h @ONLY)
set(DAYGLASS_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated CACHE INTERNAL "")
