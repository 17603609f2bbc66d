#!/usr/bin/env bash
# Draws the widget's pictures with ImageMagick and Debian's Liberation fonts:
#   background.jpg  708 x 708, the widget's picture (drawn at 300 x 300 at 96 DPI)
#   logo.png        379 x 379, the About box's logo, transparent around the disc
#   dayglass.ico    32 x 32, 16 colours, the program icon
# The outputs are committed; run this again after changing it.
# Positions below are in widget pixels (the 300 x 300 design) times S = 708 / 300.
set -euo pipefail
cd "$(dirname "$0")"
IM=/usr/bin/convert  # ImageMagick itself, whatever else is on PATH
SERIF_ITALIC=/usr/share/fonts/truetype/liberation/LiberationSerif-Italic.ttf
SANS=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

s() { python3 -c "import sys; print(' '.join(str(round(float(v) * 708 / 300)) for v in sys.argv[1:]))" "$@"; }

# --- Sky: night above, violet, then a warm dawn at the horizon (widget y 0-176).
$IM -size 708x200 gradient:'#060a22'-'#231a52' \
    \( -size 708x150 gradient:'#231a52'-'#8a3f73' \) \
    \( -size 708x80 gradient:'#8a3f73'-'#ffb25e' \) \
    \( -size 708x278 xc:'#0c0b1f' \) -append "$work/sky.png"

# Stars, fewer towards the dawn; a fixed random start keeps the picture the same on every run.
python3 - "$work/stars.mvg" <<'PY'
import random, sys
rng = random.Random(2011)
out = []
for _ in range(150):
    x = rng.uniform(0, 708)
    y = rng.betavariate(1.1, 2.6) * 330
    r = rng.choice([0.7, 0.9, 1.1, 1.4, 1.9])
    a = max(0.15, 1 - y / 360) * rng.uniform(0.55, 1)
    out.append(f"fill rgba(255,248,230,{a:.2f}) circle {x:.1f},{y:.1f} {x + r:.1f},{y:.1f}")
open(sys.argv[1], "w").write("\n".join(out) + "\n")
PY

# The rising sun's glow over the horizon at widget (150, 176).
read -r gx gy <<<"$(s 150 176)"
$IM -size 708x708 xc:none -fill none \
    -draw "fill rgba(255,214,150,0.55) circle $gx,$gy $gx,$((gy - 150))" -blur 0x60 "$work/glow.png"
read -r ux uy <<<"$(s 150 163)"
$IM -size 708x708 xc:none \
    -draw "fill rgba(255,236,190,0.95) circle $ux,$uy $ux,$((uy - 30))" -blur 0x3 "$work/sun.png"

# Mountains: a far ridge in dusky violet and a near one almost black, so that the dark
# band under them (widget y 199-240) grows out of the land.
ridge() {  # ridge FILE COLOUR BASE_Y (x,y widget points...)
    local file=$1 colour=$2 base=$3 pts="" p a b; shift 3
    for p in "0,$base" "$@" "300,$base" "300,300" "0,300"; do
        read -r a b <<<"$(s "${p%,*}" "${p#*,}")"
        pts+="$a,$b "
    done
    $IM -size 708x708 xc:none -fill "$colour" -draw "polygon $pts" "$file"
}
ridge "$work/far.png" '#3a2a5c' 168 \
    0,160 18,150 34,156 52,139 66,146 80,133 96,148 112,141 128,155 144,150 \
    170,158 188,141 200,132 214,144 228,137 246,150 262,140 280,151 300,146
ridge "$work/near.png" '#120f26' 199 \
    0,181 14,176 30,168 42,172 58,160 70,166 84,175 104,172 122,182 150,186 \
    176,182 196,171 210,163 222,155 232,160 244,152 258,164 272,170 290,166 300,172
# Snow on the far peaks catches the dawn.
read -r p1x p1y <<<"$(s 200 132)"; read -r p2x p2y <<<"$(s 80 133)"; read -r p3x p3y <<<"$(s 52 139)"
snow="fill rgba(255,222,200,0.55)
polygon $p1x,$p1y $((p1x - 14)),$((p1y + 14)) $((p1x - 4)),$((p1y + 11)) $((p1x + 5)),$((p1y + 15)) $((p1x + 13)),$((p1y + 12))
polygon $p2x,$p2y $((p2x - 12)),$((p2y + 13)) $((p2x - 2)),$((p2y + 9)) $((p2x + 6)),$((p2y + 13)) $((p2x + 11)),$((p2y + 10))
polygon $p3x,$p3y $((p3x - 10)),$((p3y + 11)) $((p3x)),$((p3y + 8)) $((p3x + 9)),$((p3y + 10))"

# The dark band of the day's names (widget y 199-240) and the ground below it.
read -r bt bb <<<"$(s 199 240)"
band="fill #0d0b1e rectangle 0,$bt 708,708
fill #151232 rectangle 0,$bt 708,$bb
stroke rgba(255,200,120,0.35) stroke-width 2 line 40,$((bt + 1)) 668,$((bt + 1))
stroke rgba(255,200,120,0.18) stroke-width 2 line 40,$((bb - 1)) 668,$((bb - 1))"

# The two framed boxes (widget x 25-150 and 150-275, y 245-275), light grey outlines.
read -r l1 m r1 <<<"$(s 25 150 275)"; read -r bt2 bb2 <<<"$(s 245 275)"
boxes="fill #1b1838 stroke #c9c9d2 stroke-width 3
roundrectangle $l1,$bt2 $m,$bb2 10,10
roundrectangle $m,$bt2 $r1,$bb2 10,10"

# The sun in the left box (widget x 34-56, y 249-269) and the crescent in the right
# box (widget x 161-179, y 250-270).
read -r sx sy sr <<<"$(s 45 259 6.2)"
sun="stroke none fill #ffc65a circle $sx,$sy $((sx + sr)),$sy"
for a in 0 45 90 135 180 225 270 315; do
    read -r x1 y1 x2 y2 <<<"$(python3 -c "
import math
a = math.radians($a); cx, cy = $sx, $sy
print(round(cx + math.cos(a) * ${sr} * 1.45), round(cy + math.sin(a) * ${sr} * 1.45),
      round(cx + math.cos(a) * ${sr} * 1.95), round(cy + math.sin(a) * ${sr} * 1.95))")"
    sun+="
stroke #ffc65a stroke-width 3.2 stroke-linecap round line $x1,$y1 $x2,$y2"
done
read -r cx cy cr <<<"$(s 170 260 9.5)"
read -r ox oy <<<"$(s 174 257)"
$IM -size 708x708 xc:none -fill '#f3e6b3' -draw "circle $cx,$cy $((cx + cr)),$cy" \
    \( -size 708x708 xc:none -fill black -draw "circle $ox,$oy $((ox + cr - 2)),$oy" \) \
    -compose DstOut -composite "$work/crescent-box.png"

# A crescent and a star in the night sky (widget around 236, 62), clear of the region
# name in the top-right corner.
read -r mx my mr <<<"$(s 232 66 13)"
read -r mox moy <<<"$(s 238 62)"
$IM -size 708x708 xc:none -fill '#fff1c9' -draw "circle $mx,$my $((mx + mr)),$my" \
    \( -size 708x708 xc:none -fill black -draw "circle $mox,$moy $((mox + mr - 3)),$moy" \) \
    -compose DstOut -composite \( +clone -blur 0x10 \) -compose DstOver -composite "$work/moon.png"
read -r stx sty <<<"$(s 256 56)"
star="fill #fff1c9 stroke none polygon $(python3 -c "
import math
pts = []
for i in range(10):
    r = 11 if i % 2 == 0 else 4.4
    a = math.radians(-90 + i * 36)
    pts.append(f'{$stx + r * math.cos(a):.1f},{$sty + r * math.sin(a):.1f}')
print(' '.join(pts))")"

# Lettering: the month's name in the sky, top left.
read -r tx ty <<<"$(s 14 50)"
read -r lx ly <<<"$(s 16 63)"

$IM "$work/sky.png" -draw "$(cat "$work/stars.mvg")" \
    "$work/glow.png" -compose Screen -composite \
    "$work/sun.png" -compose Over -composite \
    "$work/far.png" -compose Over -composite \
    -draw "$snow" \
    "$work/near.png" -compose Over -composite \
    "$work/moon.png" -compose Over -composite \
    -draw "$star" \
    -font "$SERIF_ITALIC" -pointsize 62 -fill '#f6d28c' -stroke none -annotate +"$tx"+"$ty" 'Орозо' \
    -font "$SANS" -pointsize 19 -fill 'rgba(246,210,140,0.75)' -kerning 3 -annotate +"$lx"+"$ly" 'РАМАЗАН АЙЫ' \
    -draw "$band" -draw "$boxes" -draw "$sun" \
    "$work/crescent-box.png" -compose Over -composite \
    -quality 92 -sampling-factor 1x1 -strip background.jpg

# --- The logo: the same dawn in a disc, a crescent and a star above the mountains.
$IM -size 379x379 gradient:'#0a0f2e'-'#ffae5c' \
    -fill '#3a2a5c' -draw "polygon 0,300 40,250 80,268 130,215 170,255 215,228 260,262 300,232 340,258 379,240 379,379 0,379" \
    -fill '#120f26' -draw "polygon 0,330 60,300 110,318 170,282 230,312 290,290 379,318 379,379 0,379" \
    \( -size 379x379 xc:none -fill '#fff1c9' -draw "circle 175,150 175,62" \
       \( -size 379x379 xc:none -fill black -draw "circle 215,128 215,52" \) -compose DstOut -composite \) \
    -compose Over -composite \
    -fill '#fff1c9' -draw "polygon $(python3 -c "
import math
print(' '.join(f'{262 + (34 if i % 2 == 0 else 13) * math.cos(math.radians(-90 + i * 36)):.1f},'
               f'{150 + (34 if i % 2 == 0 else 13) * math.sin(math.radians(-90 + i * 36)):.1f}' for i in range(10)))")" \
    \( -size 379x379 xc:none -fill white -draw "circle 189.5,189.5 189.5,4" \) \
    -compose DstIn -composite \
    -fill none -stroke '#f6d28c' -strokewidth 6 -draw "circle 189.5,189.5 189.5,7" \
    -strip PNG32:logo.png

# --- The icon: the logo's crescent and star on night blue, in 16 colours.
$IM logo.png -resize 32x32 -background '#0a0f2e' -alpha remove -alpha off \
    +dither -colors 16 -depth 8 rgb:"$work/icon.rgb"
python3 - "$work/icon.rgb" dayglass.ico <<'PY'
# A 32 x 32, 4-bit icon: 16-entry palette, colour rows and mask rows from the bottom.
import struct, sys
data = open(sys.argv[1], "rb").read()
pixels = [tuple(data[i:i + 3]) for i in range(0, len(data), 3)]
palette = sorted(set(pixels))
assert len(palette) <= 16, len(palette)
palette += [(0, 0, 0)] * (16 - len(palette))
index = {c: i for i, c in enumerate(palette)}
rows = []
for y in range(31, -1, -1):
    row = bytearray()
    for x in range(0, 32, 2):
        row.append(index[pixels[y * 32 + x]] << 4 | index[pixels[y * 32 + x + 1]])
    rows.append(bytes(row))
xor = b"".join(rows)
mask = bytes(4 * 32)  # every pixel opaque
header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
image = header + pal + xor + mask
entry = struct.pack("<BBBBHHII", 32, 32, 16, 0, 1, 4, len(image), 6 + 16)
open(sys.argv[2], "wb").write(struct.pack("<HHH", 0, 1, 1) + entry + image)
PY
echo "drew background.jpg, logo.png, dayglass.ico in $(pwd)"
