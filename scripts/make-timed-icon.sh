#!/usr/bin/env bash
# Draws the tray picture of an armed schedule: the program's crescent moon on its night-blue disc
# (as scripts/make-icon.sh draws it) with a small clock at the lower right, at 16 and 32 pixels
# (a tray picture is never drawn larger; each further size would weigh on the program's file).
# The result is committed as res/timed.ico.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v convert >/dev/null || { echo "make-timed-icon: ImageMagick's convert is missing" >&2; exit 1; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
for s in 16 32; do
  r=$((s / 2))
  # The clock: a white face with a dark rim, its hands at ten past... pointing up and right.
  cx=$((s * 14 / 20)); cy=$((s * 14 / 20)); cr=$((s * 6 / 20))
  rim=$(( s >= 32 ? 2 : 1 ))
  convert -size ${s}x${s} xc:none \
    -fill '#1B2A5C' -draw "circle $r,$r $r,0" \
    -fill '#F4D35E' -draw "circle $((s * 9 / 20)),$r $((s * 9 / 20)),$((s * 4 / 20))" \
    -fill '#1B2A5C' -draw "circle $((s * 12 / 20)),$((s * 8 / 20)) $((s * 12 / 20)),$((s * 3 / 20))" \
    -stroke '#0D1533' -fill none -draw "circle $r,$r $r,0" \
    -stroke '#0D1533' -strokewidth $rim -fill '#FFFFFF' -draw "circle $cx,$cy $cx,$((cy - cr))" \
    -stroke '#C0392B' -strokewidth $rim -draw "line $cx,$cy $cx,$((cy - cr * 6 / 10))" \
    -draw "line $cx,$cy $((cx + cr * 5 / 10)),$cy" \
    -define png:exclude-chunks=date,time "$tmp/$s.png"
done
convert "$tmp/16.png" "$tmp/32.png" -define png:exclude-chunks=date,time res/timed.ico
echo "wrote res/timed.ico"
