#!/usr/bin/env bash
# Start-up time, tray icon, memory at start and after idling, idle CPU and size of nightfall.exe,
# each beside the same figure for a minimal Win32 program built the same way (bench/minimal.cpp;
# for the tray, bench/minimal_tray.cpp, which adds an icon as nightfall does), measured in one
# run under Wine on a virtual display. Prints a Markdown table and writes it to
# build/bench/results.md (every timed start goes to build/bench/raw.txt).
#   [IDLE_SECONDS=600] [CPU_SECONDS=60] scripts/bench.sh [RUNS]
#     RUNS          starts of each program per timed figure (default 25)
#     IDLE_SECONDS  how long the programs idle between the two memory readings
#     CPU_SECONDS   how long, from the start of that idling, their CPU time is counted
# The programs idle side by side, so the run takes about max(IDLE_SECONDS, CPU_SECONDS) plus a
# minute. Exits non-zero when the build or any measurement fails.
set -euo pipefail
shopt -s inherit_errexit  # a failure inside $(...) ends the script too
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-25}
idle_seconds=${IDLE_SECONDS:-600}
cpu_seconds=${CPU_SECONDS:-60}
settle_ms=2000
for setting in "RUNS=$runs" "IDLE_SECONDS=$idle_seconds" "CPU_SECONDS=$cpu_seconds"; do
    if ! [[ ${setting#*=} =~ ^[1-9][0-9]*$ ]]; then
        echo "bench: $setting is not a whole number of at least 1" >&2
        exit 2
    fi
done
bin=$root/build/win32
out_dir=$root/build/bench

cd "$root"
# The build's own output goes to stderr: stdout carries only the table.
cmake --preset win32 >&2
cmake --build --preset win32 -j2 --target nightfall minimal minimal_tray nfbench >&2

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
started=$SECONDS
raw=$(wine "$bin/nfbench.exe" "$runs" "$(windows_path "$bin/nightfall.exe")" \
    "$(windows_path "$bin/minimal.exe")" "$(windows_path "$bin/minimal_tray.exe")" \
    "$settle_ms" "$idle_seconds" "$cpu_seconds" </dev/null)
elapsed=$((SECONDS - started))
raw=${raw//$'\r'/}  # a Windows console program ends its lines with CR LF

# v[FIGURE.PROGRAM.N]: the Nth value of that line of nfbench's output; every one must be there.
declare -A v
while read -r figure program values; do
    [ "$figure" = samples ] && continue
    n=0
    for value in $values; do v[$figure.$program.$((++n))]=$value; done
done <<<"$raw"
for key in usage.{nightfall,minimal}.{1,2,3} resident.{nightfall,minimal}.{1,2,3} \
    tray.{nightfall,minimal_tray}.{1,2,3} memory.{nightfall,minimal,minimal_tray}.{1,2,3} \
    idle.{nightfall,minimal,minimal_tray}.{1,2,3,4,5} \
    cpu.{nightfall,minimal,minimal_tray}.{1,2,3,4,5,6}; do
    if [ -z "${v[$key]:-}" ]; then
        printf 'bench: no figure %s in the output of nfbench:\n%s\n' "$key" "$raw" >&2
        exit 1
    fi
done

# A ratio to nothing, or of two changes, would mean nothing: "—".
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) print "—"; else printf "%.2f", a / b }'; }
kib() { awk -v v="$1" 'BEGIN { printf "%.0f KiB", v / 1024 }'; }
growth() { awk -v v="$1" 'BEGIN { printf "%+.0f KiB (%+d bytes)", v / 1024, v }'; }
ms() { printf '%s ms' "$1"; }
bytes() { printf '%s bytes' "$1"; }
row() {  # row LABEL NIGHTFALL MINIMAL FORMATTER [RATIO]
    printf '| %s | %s | %s | %s |\n' "$1" "$($4 "$2")" "$($4 "$3")" "${5:-$(ratio "$2" "$3")}"
}
figure() {  # figure LABEL KEY FORMATTER: KEY without the program, e.g. usage.*.1
    row "$1" "${v[${2/\*/nightfall}]}" "${v[${2/\*/minimal}]}" "$3"
}

size_n=$(stat -c %s "$bin/nightfall.exe")
size_m=$(stat -c %s "$bin/minimal.exe")
size_t=$(stat -c %s "$bin/minimal_tray.exe")
# idle.P.2..5: working set at start and end, PagefileUsage at start and end.
change() { echo $((${v[idle.$1.$3]} - ${v[idle.$1.$2]})); }
cpu_ms() { awk -v u="${v[cpu.$1.2]}" -v k="${v[cpu.$1.3]}" 'BEGIN { printf "%.0f", u + k }'; }
start_cpu_ms() { awk -v u="${v[cpu.$1.4]}" -v k="${v[cpu.$1.5]}" 'BEGIN { printf "%.0f", u + k }'; }
cpu_cell() {  # the total, then its parts
    printf '%s ms (user %.0f + kernel %.0f)' "$(cpu_ms "$1")" "${v[cpu.$1.2]}" "${v[cpu.$1.3]}"
}
idle_span="$idle_seconds s"
((idle_seconds % 60 == 0)) && idle_span="$((idle_seconds / 60)) min"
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
    row "resident start to its icon shown in the tray, median of $runs (minimal: minimal_tray)" \
        "${v[tray.nightfall.1]}" "${v[tray.minimal_tray.1]}" ms
    row "resident start to its icon shown in the tray, fastest of $runs (minimal: minimal_tray)" \
        "${v[tray.nightfall.2]}" "${v[tray.minimal_tray.2]}" ms
    figure "peak working set, resident, 2 s after start" "memory.*.1" kib
    figure "working set, resident, 2 s after start" "idle.*.2" kib
    figure "working set after $idle_span idle" "idle.*.3" kib
    row "working set growth over $idle_span idle" "$(change nightfall 2 3)" \
        "$(change minimal 2 3)" growth —
    figure "private bytes (PagefileUsage), resident, 2 s after start" "memory.*.2" kib
    figure "private bytes (PagefileUsage) after $idle_span idle" "idle.*.5" kib
    row "private bytes (PagefileUsage) growth over $idle_span idle" \
        "$(change nightfall 4 5)" "$(change minimal 4 5)" growth —
    printf '| CPU time (user + kernel) over the first %s s of idling | %s | %s | %s |\n' \
        "$cpu_seconds" "$(cpu_cell nightfall)" "$(cpu_cell minimal)" \
        "$(ratio "$(cpu_ms nightfall)" "$(cpu_ms minimal)")"
    row "size of the .exe" "$size_n" "$size_m" bytes
    echo
    echo "Except for the tray, the minimal program's times are its start to its own window," \
        "measured in turn with each nightfall start. Slowest runs:" \
        "\`/?\` ${v[usage.nightfall.3]} vs ${v[usage.minimal.3]} ms," \
        "resident ${v[resident.nightfall.3]} vs ${v[resident.minimal.3]} ms," \
        "tray ${v[tray.nightfall.3]} vs ${v[tray.minimal_tray.3]} ms. $private_note"
    echo "Tray: the minimal column is bench/minimal_tray.cpp, minimal.cpp plus one" \
        "Shell_NotifyIconA(NIM_ADD) as nightfall makes it (same id, callback message and" \
        "record size, the stock application icon; $size_t bytes), built the same way. An icon" \
        "counts as in the tray at the first 1 ms poll that finds one more visible" \
        "\`__winex11_tray_icon\` child of Wine's own tray window (\`__winex11_standalone_tray\`," \
        "shown at the top left of the screen when no X system tray runs) than before the" \
        "start; each start waits for the previous program's icon to be gone."
    echo "Memory and CPU: nightfall, minimal and minimal_tray are started one after the other" \
        "and then idle side by side, each read ${settle_ms} ms after its window (for" \
        "nightfall and minimal_tray, its icon) appeared and again $idle_seconds s later," \
        "with nothing polling them in between. CPU time is user + kernel time over the first" \
        "$cpu_seconds s of that span, added up over the process's threads with GetThreadTimes" \
        "(${v[cpu.nightfall.6]}, ${v[cpu.minimal.6]} and ${v[cpu.minimal_tray.6]} threads; one" \
        "ending meanwhile fails the run): Wine 8 answers GetProcessTimes about another process" \
        "with the caller's own times. Wine gives thread times in steps of 10 ms; by the first" \
        "reading, start-up had taken $(start_cpu_ms nightfall) ms for nightfall," \
        "$(start_cpu_ms minimal) for minimal and $(start_cpu_ms minimal_tray) for minimal_tray." \
        "Work done for a process by Wine's server and by its explorer (which draws the tray)" \
        "is in none of these figures. minimal_tray beside them: working set" \
        "$(kib "${v[idle.minimal_tray.2]}") then $(kib "${v[idle.minimal_tray.3]}")," \
        "PagefileUsage $(kib "${v[idle.minimal_tray.4]}") then" \
        "$(kib "${v[idle.minimal_tray.5]}"), CPU $(cpu_ms minimal_tray) ms."
    echo "Measured under $(wine --version), $(nproc) cores, load average $load at the start," \
        "$(date -u +%Y-%m-%d). Times run from CreateProcess to the first 1 ms poll that finds" \
        "the window, taken by a program inside the same Wine prefix; Wine's own start of each" \
        "process is in both columns, and its DLLs are in both memory figures. The whole" \
        "measurement took $((elapsed / 60)) min $((elapsed % 60)) s (RUNS=$runs," \
        "IDLE_SECONDS=$idle_seconds, CPU_SECONDS=$cpu_seconds)."
)

mkdir -p "$out_dir"
printf '%s\n' "$raw" >"$out_dir/raw.txt"
printf '%s\n' "$table" >"$out_dir/results.md"
printf '%s\n' "$table"
