#!/usr/bin/env bash
# Draws the greeting's waving hand with ImageMagick and writes wave_hand.gif beside this script.
# The committed GIF was made by this script; run it again only to change the drawing.
set -euo pipefail
out=$(cd "$(dirname "$0")" && pwd)/wave_hand.gif
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
convert -size 64x64 xc:none -stroke '#C98A00' -strokewidth 1.5 -fill '#FFCC4D' \
    -draw "roundrectangle 17,10 24,38 3.5,3.5" -draw "roundrectangle 25,5 32,36 3.5,3.5" \
    -draw "roundrectangle 33,7 40,36 3.5,3.5" -draw "roundrectangle 41,13 47,38 3,3" \
    -draw "translate 18,42 rotate -40 roundrectangle -12,-4 6,4 4,4" \
    -draw "roundrectangle 17,28 47,58 10,10" \
    -stroke none -draw "rectangle 18.5,29 45.5,33" \
    base.png
i=0
for angle in 0 10 18 22 18 10 0 -8 -12 -8; do # a swing about the wrist
    convert base.png -virtual-pixel transparent -distort SRT "32,58 1 $angle" "f$(printf %02d $i).png"
    i=$((i + 1))
done
convert -delay 7 -loop 0 -dispose background f*.png "$out"
