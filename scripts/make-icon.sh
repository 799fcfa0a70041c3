#!/usr/bin/env bash
# Draws the program icon (a crescent moon on a night-blue disc) at 16, 32 and 48 pixels.
# Run it again after changing the drawing; the result is committed as res/nightfall.ico.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v convert >/dev/null || { echo "make-icon: ImageMagick's convert is missing" >&2; exit 1; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
for s in 16 32 48; do
  r=$((s / 2))
  convert -size ${s}x${s} xc:none \
    -fill '#1B2A5C' -draw "circle $r,$r $r,0" \
    -fill '#F4D35E' -draw "circle $((s * 9 / 20)),$r $((s * 9 / 20)),$((s * 4 / 20))" \
    -fill '#1B2A5C' -draw "circle $((s * 12 / 20)),$((s * 8 / 20)) $((s * 12 / 20)),$((s * 3 / 20))" \
    -fill '#FFFFFF' -draw "point $((s * 14 / 20)),$((s * 13 / 20))" \
    -stroke '#0D1533' -fill none -draw "circle $r,$r $r,0" \
    -define png:exclude-chunks=date,time "$tmp/$s.png"
done
convert "$tmp/16.png" "$tmp/32.png" "$tmp/48.png" -define png:exclude-chunks=date,time res/nightfall.ico
echo "wrote res/nightfall.ico"
