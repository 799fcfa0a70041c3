#!/usr/bin/env bash
# End-to-end scenarios of nightfall.exe under Wine: its command line, and the resident program
# with its tray icon and menu, hot key, options window and About box, driven with real input
# (xdotool) where a user would use the mouse or the keyboard.
#   tests/e2e/run.sh [BUILD_DIR [PATTERN...]]
# BUILD_DIR defaults to build/win32 and must hold nightfall.exe and nfdriver.exe. Each file of
# scenarios/ is one scenario, run in the order of their names; with PATTERNs, only the files
# whose names contain one of them run (e.g. "hotkey"). A scenario file sets `title`, defines
# `run_scenario` with the helpers of lib.sh, and sets `own_prefix` to a name when it needs a
# prefix of its own (the scenarios that end the session); the others share one booted prefix.
# Prints one PASS/FAIL line per scenario and exits non-zero when any failed. Screenshots go to
# tests/e2e/screenshots/.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build/win32}" && pwd) || exit 2
shift $(($# > 0 ? 1 : 0))
patterns=("$@")
for exe in nightfall.exe nfdriver.exe; do
    [ -f "$build/$exe" ] || { echo "FAIL setup: $build/$exe is missing" >&2; exit 2; }
done
# Real input (xdotool) and screenshots with their pixels (ImageMagick).
for tool in xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "FAIL setup: $tool is missing" >&2; exit 2; }
done
source "$here/lib.sh"
trap cleanup EXIT

failed=0 passed=0
# Runs FUNCTION as the scenario TITLE, in a prefix of its own named OWN when that is given.
scenario() {  # TITLE FUNCTION [OWN]
    local t0 ok=0; t0=$(now)
    why=
    if [ -n "${3:-}" ]; then in_own_prefix "$3" "$2" || ok=1; else "$2" || ok=1; fi
    if [ $ok -eq 0 ]; then
        echo "PASS $1 ($(elapsed "$t0") s)"
        passed=$((passed + 1))
    else
        echo "FAIL $1 ($(elapsed "$t0") s): ${why:-failed}"
        failed=$((failed + 1))
        # Leave the shared prefix and the input clean for the next one.
        drv end-all nightfall.exe >/dev/null
        drv release >/dev/null 2>&1
        xdotool mouseup 1 2>/dev/null
    fi
}
# The file's name contains one of the patterns, or none were given.
chosen() {  # FILE
    local pattern name; name=$(basename "$1")
    [ ${#patterns[@]} -eq 0 ] && return 0
    for pattern in "${patterns[@]}"; do [[ $name == *"$pattern"* ]] && return 0; done
    return 1
}

t_start=$(now)
export LC_ALL=C  # the byte-exact texts; also keeps Wine's ANSI code page at 1252
nf_display || { echo "FAIL setup: no display"; exit 2; }
make_prefix "e2e-$$" || { echo "FAIL setup: no prefix"; exit 2; }
echo "setup ($(elapsed "$t_start") s)"

ran=0
for file in "$here"/scenarios/*.sh; do
    chosen "$file" || continue
    unset -f run_scenario
    title= own_prefix=
    # shellcheck source=/dev/null
    source "$file"
    if [ -z "$title" ] || ! declare -F run_scenario >/dev/null; then
        echo "FAIL $(basename "$file"): no title or no run_scenario"
        failed=$((failed + 1))
        continue
    fi
    scenario "$title" run_scenario "$own_prefix"
    ran=$((ran + 1))
done
[ "$ran" -gt 0 ] || { echo "FAIL: no scenario matches ${patterns[*]}"; failed=$((failed + 1)); }

echo "e2e total $(elapsed "$t_start") s"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
