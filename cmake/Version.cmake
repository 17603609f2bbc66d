# The version number lives in one place, the project's version: the widget's version
# information reads it from this generated header, and scripts/release reads it from
# the cache for the setups, their file names and the zips.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${CMAKE_BINARY_DIR}/generated/dayglass_version.h @ONLY)
set(DAYGLASS_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated CACHE INTERNAL "")
