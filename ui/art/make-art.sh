#!/usr/bin/env bash
# Draws the program's own pictures with ImageMagick; the results are kept
# in the repository, so building never needs this script.
#   sweep.gif   the main window's animation: a broom sweeping, 3 frames,
#               20/100 s each, looping without end (144 x 177)
#   broom32.png the progress window's icon (32 x 32)
set -euo pipefail
cd "$(dirname "$0")"

frame() {  # $1 angle of the broom, $2 dust offset, $3 output
  convert -size 144x177 xc:'#f4f7fb' \
    -fill '#dfe7f1' -stroke none -draw 'rectangle 0,150 144,177' \
    -fill '#b9c6d6' -draw 'rectangle 0,148 144,150' \
    \( -size 144x177 xc:none \
       -stroke '#8a5a2b' -strokewidth 7 -draw 'line 72,18 72,118' \
       -stroke '#6d4520' -strokewidth 2 -draw 'line 75,20 75,116' \
       -stroke none -fill '#c8a24a' -draw 'polygon 56,118 88,118 104,150 40,150' \
       -fill '#a9832f' -draw 'rectangle 55,114 89,122' \
       -stroke '#9b7527' -strokewidth 1 \
       -draw 'line 48,150 58,122 line 60,150 65,122 line 72,150 72,122 line 84,150 79,122 line 96,150 86,122' \
       -background none -rotate "$1" -gravity center -extent 144x177 \) \
    -gravity northwest -composite \
    -fill '#9aa7b8' -stroke none \
    -draw "circle $((100 + $2)),160 $((103 + $2)),160" \
    -draw "circle $((112 + $2)),164 $((114 + $2)),164" \
    -draw "circle $((122 + $2)),158 $((124 + $2)),158" \
    "$3"
}

frame -14 0 f1.png
frame 0 6 f2.png
frame 14 12 f3.png
convert -delay 20 -loop 0 f1.png f2.png f3.png -layers Optimize sweep.gif
rm -f f1.png f2.png f3.png

convert -size 32x32 xc:none \
  -stroke '#8a5a2b' -strokewidth 3 -draw 'line 22,2 13,20' \
  -stroke none -fill '#c8a24a' -draw 'polygon 8,18 18,22 14,31 1,26' \
  -fill '#a9832f' -draw 'polygon 8,17 18,21 17,23 7,19' \
  -fill '#9aa7b8' -draw 'circle 24,28 26,28' -draw 'circle 29,25 30,25' \
  broom32.png
