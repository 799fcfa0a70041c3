#!/usr/bin/env bash
# Builds nightfall.exe and starts the resident program under Wine. On a machine without a
# display it starts a virtual one and says how to look at it. Arguments go to nightfall.exe.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j"$(nproc)"
export NF_WINE_DIR=${NF_WINE_DIR:-$PWD/build/wine}
source scripts/wine-env.sh
had_display=${DISPLAY:-}
nf_display
if [ -z "$had_display" ] || [ "$had_display" != "$DISPLAY" ]; then
    echo "No display was open: Nightfall runs on the virtual display $DISPLAY."
    echo "  See it:  import -display $DISPLAY -window root shot.png   (then open shot.png)"
    echo "  or live: x11vnc -display $DISPLAY   and a VNC viewer on port 5900"
fi
# The resident program keeps its settings in this prefix between runs.
export WINEPREFIX=$NF_WINE_DIR/run
if [ ! -d "$WINEPREFIX" ]; then nf_wine_prefix run; fi
echo "Starting nightfall.exe $* (Ctrl+C here ends Wine's server and the program)"
trap 'wineserver -k 2>/dev/null' INT TERM
wine build/win32/nightfall.exe "$@"
wineserver -k
