#!/usr/bin/env bash
# The figures of what watches the clock and the user, under Wine on a virtual display: the time
# from the scheduled tick to the countdown notice on the screen, and the resident program's idle
# CPU with a schedule armed and with the idle monitor on (compare with the figure of
# scripts/bench.sh, where both are off: the 10-second check must not show; the monitor's
# once-a-second look at the pointer and keys may, a little).
#   [CPU_SECONDS=60] scripts/bench-schedule.sh [RUNS]
# Prints a Markdown table and writes it to build/bench/schedule.md. Exits non-zero when the build
# or a measurement fails.
set -euo pipefail
shopt -s inherit_errexit
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
cpu_seconds=${CPU_SECONDS:-60}
for setting in "RUNS=$runs" "CPU_SECONDS=$cpu_seconds"; do
    if ! [[ ${setting#*=} =~ ^[1-9][0-9]*$ ]]; then
        echo "bench-schedule: $setting is not a whole number of at least 1" >&2
        exit 2
    fi
done
bin=$root/build/win32
cd "$root"
cmake --preset win32 >&2
cmake --build --preset win32 -j2 --target nightfall schedule_bench >&2

source "$root/scripts/wine-env.sh"
bench_prefix=
trap 'nf_wine_cleanup "$bench_prefix"' EXIT
nf_display
nf_wine_prefix bench-schedule
bench_prefix=$WINEPREFIX

raw=$(wine "$bin/schedule_bench.exe" "Z:${bin//\//\\}\\nightfall.exe" "$runs" "$cpu_seconds" \
    </dev/null)
raw=${raw//$'\r'/}
read -r _ median fastest slowest < <(grep '^notice ' <<<"$raw")
read -r _ seconds user kernel threads < <(grep '^cpu ' <<<"$raw")
read -r _ m_seconds m_user m_kernel m_threads < <(grep '^monitor ' <<<"$raw")
[ -n "${median:-}" ] && [ -n "${user:-}" ] && [ -n "${m_user:-}" ] ||
    { echo "bench-schedule: no figures in: $raw" >&2; exit 1; }
table=$(
    echo "| figure | nightfall |"
    echo "| --- | ---: |"
    echo "| scheduled tick to the countdown notice visible, median of $runs | $median ms |"
    echo "| scheduled tick to the countdown notice visible, fastest / slowest | $fastest / $slowest ms |"
    echo "| CPU time (user + kernel) over $seconds s idle with a schedule armed | $((user + kernel)) ms (user $user + kernel $kernel, $threads threads) |"
    echo "| CPU time (user + kernel) over $m_seconds s idle with the idle monitor on, no schedule | $((m_user + m_kernel)) ms (user $m_user + kernel $m_kernel, $m_threads threads) |"
    echo
    echo "The tick is taken as 10 s after the tray icon appeared (the service is armed right after" \
        "the icon is added at start); the notice counts as shown at the first 1 ms poll that finds" \
        "it visible. The idle monitor is set to lock after three hours, so it never fires." \
        "Wine gives thread times in steps of 10 ms."
)
mkdir -p "$root/build/bench"
printf '%s\n' "$table" | tee "$root/build/bench/schedule.md"
