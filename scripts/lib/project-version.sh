# project_version BUILD: the project's version (project(... VERSION) in CMakeLists.txt, the
# one place it is written) as the configured build folder BUILD holds it in its cache.
project_version() {
  local version
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt" 2>/dev/null)
  [[ -n $version ]] || { echo "no project version in $1/CMakeCache.txt: configure $1 first" >&2; return 1; }
  printf '%s\n' "$version"
}
