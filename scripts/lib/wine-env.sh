# Sourced by the scripts: the Wine environment of this checkout, and helpers that
# start (and later stop) exactly the Wine server and X display that they started.
# Callers may set WINEPREFIX beforehand to use another prefix.

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$repo_root/build/wineprefix}
export WINEDEBUG=-all
# No Mono or Gecko prompts; and no menu entries on the Linux desktop for the shortcuts
# that the setup makes in the prefix's Start menu.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The Russian locale gives the prefix code page 1251 and the dd.MM.yyyy short date.
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
WINE64_LOADER=$(dpkg -L wine64 2>/dev/null | grep -m1 '/wine64$' || command -v wine64 || true)
# Wine's 32-bit loader, for the win32 build; empty without wine32 (Debian's /usr/bin/wine
# would then hand a 32-bit program to wine64, which cannot run it).
WINE32_LOADER=$(dpkg -L wine32:i386 2>/dev/null | grep -m1 '/wine$' || true)
export WINE64_LOADER WINE32_LOADER

# Debian's Wine has no preloader. Its loader is linked at 0x7d000000, and Linux puts the
# loader's heap at a random place up to 1 GiB above it. Now and then (about one start in
# several thousand) the heap covers the address where Wine needs the shared user data
# page, 0x7ffe0000: the new process then ends with exit code 1 before running any
# Windows code ("failed to map the shared user data", hidden by WINEDEBUG=-all), and the
# program that started it gets ERROR_INTERNAL_ERROR (1359). Without address
# randomization the heap starts right after the loader, 47 MiB below that page, in every
# process. Every process that Wine starts inherits the setting, so it is enough to start
# Wine's loaders through scripts/lib/wine64 and scripts/lib/wine32, which add it; the
# test presets do the same (cmake/WineLoader.cmake).
WINE64="" WINE32=""
if setarch -R true 2>/dev/null; then
  [[ -z $WINE64_LOADER ]] || WINE64=$repo_root/scripts/lib/wine64
  [[ -z $WINE32_LOADER ]] || WINE32=$repo_root/scripts/lib/wine32
else
  echo "wine: this system does not let a program turn address randomization off, so now and then a Wine process may fail to start (error 1359)" >&2
  WINE64=$WINE64_LOADER
  WINE32=$WINE32_LOADER
fi
export WINE64 WINE32

started_xvfb_pid=""

# Starts Xvfb on a free display when DISPLAY is unset.
start_display_if_needed() {
  [[ -n "${DISPLAY:-}" ]] && return 0
  local n=90
  while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  started_xvfb_pid=$!
  export DISPLAY=":$n"
  for _ in $(seq 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on $DISPLAY" >&2
  return 1
}

# Creates the prefix once, then keeps one Wine server with its services running, so
# that every test process under it starts in a fraction of a second.
start_wine() {
  if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    mkdir -p "$WINEPREFIX"
    "$WINE64" wineboot -i </dev/null >/dev/null 2>&1 || true
    wineserver -w
  fi
  wineserver -p </dev/null >/dev/null 2>&1 &
  "$WINE64" cmd /c exit </dev/null >/dev/null 2>&1 || true
  # The 32-bit side of the same prefix and server, started here too, outside CTest.
  [[ -z "$WINE32" ]] || "$WINE32" cmd /c exit </dev/null >/dev/null 2>&1 || true
  # Xvfb runs without a window manager: windows that Wine manages itself are hidden and
  # placed at once, instead of after a wait for a manager that never answers.
  "$WINE64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1 || true
}

stop_started() {
  wineserver -k >/dev/null 2>&1 || true
  if [[ -n "$started_xvfb_pid" ]]; then
    kill "$started_xvfb_pid" 2>/dev/null || true
    wait "$started_xvfb_pid" 2>/dev/null || true
  fi
}
