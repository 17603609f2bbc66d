#!/bin/bash
# Draws the uninstaller's picture (50 x 50, 24 bits, on magenta, which is not drawn)
# and its icon (the same picture at 16, 32 and 48 pixels, each in 16 and 256 colours)
# with ImageMagick. The outputs are committed; run this again after changing it.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A monitor on its foot, a system unit beside it and a compact disc in front.
convert -size 50x50 xc:'rgb(255,0,255)' +antialias \
  -fill 'rgb(192,192,192)' -stroke black -strokewidth 1 -draw 'rectangle 3,6 33,31' \
  -fill 'rgb(0,0,128)' -stroke 'rgb(96,96,96)' -draw 'rectangle 6,9 30,27' \
  -fill 'rgb(0,128,128)' -stroke none -draw 'rectangle 8,11 28,16' \
  -fill 'rgb(160,160,160)' -stroke black -draw 'rectangle 13,32 23,35' -draw 'rectangle 8,36 28,39' \
  -fill 'rgb(212,208,200)' -stroke black -draw 'rectangle 35,10 46,43' \
  -fill 'rgb(128,128,128)' -stroke none -draw 'rectangle 37,14 44,15' -draw 'rectangle 37,19 44,20' \
  -fill 'rgb(0,160,0)' -draw 'rectangle 37,38 38,39' \
  -fill 'rgb(224,224,232)' -stroke black -draw 'circle 16,40 16,48' \
  -fill 'rgb(176,200,232)' -stroke none -draw 'circle 16,40 16,45' \
  -fill 'rgb(255,0,255)' -stroke black -draw 'circle 16,40 16,42' \
  -type TrueColor -depth 8 "$work/picture.png"
convert "$work/picture.png" -type TrueColor BMP3:picture.bmp

entries=()
for size in 16 32 48; do
  # Point sampling keeps every colour exact, magenta included, so the mask finds it.
  convert "$work/picture.png" -sample ${size}x${size} -depth 8 "$work/icon-$size.ppm"
  for colours in 16 256; do
    entries+=("$work/icon-$size.ppm:$colours")
  done
done
python3 make_icon.py tidewipe.ico "${entries[@]}"
