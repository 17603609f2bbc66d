#!/usr/bin/env bash
# dayglass under Wine, dragged with xdotool's real X input while Shift or Ctrl is held:
# the widget stays put; the same drag without a key moves it by the mouse's travel.
# Usage: drag_with_keys.sh DAYGLASS_EXE WINE...   (the build's Wine loader command, which may
# start with a wrapper; DISPLAY and WINEPREFIX from the caller)
set -euo pipefail
exe=$1
wine=("${@:2}")
scratch=$(mktemp -d)
widget_pid=""
managed_before=""

cleanup() {
  set +e
  if [[ -n $widget_pid ]]; then
    kill "$widget_pid" 2>/dev/null
    wait "$widget_pid" 2>/dev/null
  fi
  xdotool keyup shift ctrl 2>/dev/null
  if [[ -n $managed_before ]]; then
    "${wine[@]}" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$managed_before" /f >/dev/null 2>&1
  else
    "${wine[@]}" reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f >/dev/null 2>&1
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# Without a window manager Wine should handle the windows itself (see the Win32 tests).
managed_before=$("${wine[@]}" reg query 'HKCU\Software\Wine\X11 Driver' /v Managed 2>/dev/null |
  tr -d '\r' | awk '/Managed/ {print $NF}' || true)
"${wine[@]}" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1

today=$("${wine[@]}" cmd /c echo %DATE% </dev/null 2>/dev/null | tr -d '\r\n')
printf '%s 6:11 17:02\r\n' "$today" >"$scratch/new2010.tbl"
printf 'Regions\r\nBishkek\r\n0\r\n' >"$scratch/reagion.tbl"
printf '0\r\nBishkek\r\n' >"$scratch/diff.tbl"
cp "$exe" "$scratch/dayglass.exe"
(cd "$scratch" && exec "${wine[@]}" dayglass.exe </dev/null >/dev/null 2>&1) &
widget_pid=$!

window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1 || true)
  [[ -n $window ]] && break
  sleep 0.1
done
[[ -n $window ]] || { echo "FAIL: the widget did not appear"; exit 1; }
sleep 1  # at rest at its place

place() { xdotool getwindowgeometry --shell "$window" | awk -F= '/^[XY]=/ {printf "%s ", $2}'; }

# drag KEY DX DY: a left-button drag from the sky at (150, 120) with KEY held ("" for none).
drag() {
  local key=$1 dx=$2 dy=$3 x y
  read -r x y <<<"$(place)"
  xdotool mousemove $((x + 150)) $((y + 120))
  [[ -n $key ]] && xdotool keydown "$key"
  xdotool mousedown 1
  for i in 1 2 3 4 5 6; do xdotool mousemove $((x + 150 + dx * i / 6)) $((y + 120 + dy * i / 6)); sleep 0.05; done
  xdotool mouseup 1
  [[ -n $key ]] && xdotool keyup "$key"
  sleep 0.3
}

status=0
for key in shift ctrl; do
  before=$(place)
  drag "$key" -200 100
  after=$(place)
  if [[ $before == "$after" ]]; then echo "ok: with $key held the widget stays at $after"
  else echo "FAIL: with $key held the widget moved from $before to $after"; status=1; fi
done
read -r x0 y0 <<<"$(place)"
drag "" -200 100
read -r x1 y1 <<<"$(place)"
if ((x1 - x0 == -200 && y1 - y0 == 100)); then echo "ok: without a key the widget follows the mouse"
else echo "FAIL: without a key the widget moved by $((x1 - x0)),$((y1 - y0)), not -200,100"; status=1; fi
exit $status
