#!/usr/bin/env bash
# Start-up time, memory and size of nightfall.exe, each beside the same figure for a minimal
# Win32 program built the same way (bench/minimal.cpp), measured in one run under Wine on a
# virtual display. Prints a Markdown table and writes it to build/bench/results.md (every
# timed start goes to build/bench/raw.txt).
#   scripts/bench.sh [RUNS]     RUNS starts of each program per timed figure (default 25)
# Exits non-zero when the build or any measurement fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-25}
bin=$root/build/win32
out_dir=$root/build/bench

cd "$root"
# The build's own output goes to stderr: stdout carries only the table.
cmake --preset win32 >&2
cmake --build --preset win32 -j2 --target nightfall minimal nfbench >&2

source "$root/scripts/wine-env.sh"
bench_prefix=
cleanup() {
    local rc=$?
    set +e
    [ -n "$bench_prefix" ] && nf_wine_stop && rm -rf "$bench_prefix"
    [ -n "${NF_XVFB_PID:-}" ] && kill "$NF_XVFB_PID" 2>/dev/null
    exit $rc
}
trap cleanup EXIT
nf_display
nf_wine_prefix bench
bench_prefix=$WINEPREFIX

windows_path() { local p=$1; printf 'Z:%s' "${p//\//\\}"; }

load=$(cut -d' ' -f1 /proc/loadavg)
raw=$(wine "$bin/nfbench.exe" "$runs" "$(windows_path "$bin/nightfall.exe")" \
    "$(windows_path "$bin/minimal.exe")" 2000 </dev/null)
raw=${raw//$'\r'/}  # a Windows console program ends its lines with CR LF

# v[FIGURE.PROGRAM.N]: the Nth value of that line of nfbench's output; every one must be there.
declare -A v
while read -r figure program values; do
    [ "$figure" = samples ] && continue
    n=0
    for value in $values; do v[$figure.$program.$((++n))]=$value; done
done <<<"$raw"
for key in usage.{nightfall,minimal}.{1,2,3} resident.{nightfall,minimal}.{1,2,3} \
    memory.{nightfall,minimal}.{1,2,3}; do
    if [ -z "${v[$key]:-}" ]; then
        printf 'bench: no figure %s in the output of nfbench:\n%s\n' "$key" "$raw" >&2
        exit 1
    fi
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
kib() { awk -v v="$1" 'BEGIN { printf "%.0f KiB", v / 1024 }'; }
ms() { printf '%s ms' "$1"; }
bytes() { printf '%s bytes' "$1"; }
row() {  # row LABEL NIGHTFALL MINIMAL FORMATTER
    printf '| %s | %s | %s | %s |\n' "$1" "$($4 "$2")" "$($4 "$3")" "$(ratio "$2" "$3")"
}
figure() {  # figure LABEL KEY FORMATTER: KEY without the program, e.g. usage.*.1
    row "$1" "${v[${2/\*/nightfall}]}" "${v[${2/\*/minimal}]}" "$3"
}

size_n=$(stat -c %s "$bin/nightfall.exe")
size_m=$(stat -c %s "$bin/minimal.exe")
private_n=${v[memory.nightfall.3]}
private_m=${v[memory.minimal.3]}
if [ "$private_n" = 0 ] && [ "$private_m" = 0 ]; then
    private_note="Wine reports PrivateUsage as 0 for another process. It takes PagefileUsage from"
    private_note+=" the process's anonymous resident memory plus swap, the peak working set from"
    private_note+=" its peak resident size."
else
    private_note="PrivateUsage: $(kib "$private_n") vs $(kib "$private_m")."
fi

table=$(
    echo "| figure | nightfall | minimal | ratio |"
    echo "| --- | ---: | ---: | ---: |"
    figure "\`nightfall.exe /?\` start to its message box, median of $runs" "usage.*.1" ms
    figure "\`nightfall.exe /?\` start to its message box, fastest of $runs" "usage.*.2" ms
    figure "resident start to its hidden window, median of $runs" "resident.*.1" ms
    figure "resident start to its hidden window, fastest of $runs" "resident.*.2" ms
    figure "peak working set, resident, 2 s after start" "memory.*.1" kib
    figure "private bytes (PagefileUsage), resident, 2 s after start" "memory.*.2" kib
    row "size of the .exe" "$size_n" "$size_m" bytes
    echo
    echo "The minimal program's times are its start to its own window, measured in turn with" \
        "each nightfall start. Slowest runs: \`/?\` ${v[usage.nightfall.3]} vs" \
        "${v[usage.minimal.3]} ms, resident ${v[resident.nightfall.3]} vs" \
        "${v[resident.minimal.3]} ms. $private_note"
    echo "Measured under $(wine --version), $(nproc) cores, load average $load at the start," \
        "$(date -u +%Y-%m-%d). Times run from CreateProcess to the first 1 ms poll that finds" \
        "the window, taken by a program inside the same Wine prefix; Wine's own start of each" \
        "process is in both columns, and its DLLs are in both memory figures."
)

mkdir -p "$out_dir"
printf '%s\n' "$raw" >"$out_dir/raw.txt"
printf '%s\n' "$table" >"$out_dir/results.md"
printf '%s\n' "$table"
