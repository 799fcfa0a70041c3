#!/usr/bin/env bash
# Start-up time, tray icon, memory at start and after idling, idle CPU and size of nightfall.exe,
# each beside the same figure for a minimal Win32 program built the same way, the one that does
# the same job: for `/?`, bench/minimal_msgbox.cpp (the same message box alone), built without and
# with nightfall's manifest; for the resident start to its window, bench/minimal.cpp (a window and
# a message loop); for the tray icon, memory, idle CPU and size, bench/minimal_tray.cpp (that
# window plus a tray icon added as nightfall adds its own); then the opening
# of the options window beside a standard dialog with as many controls (bench/standard_dialog.cpp,
# both timed by bench/options_bench.cpp), and one drawing of the custom-drawn button beside a
# standard button's repaint (bench/button_bench.cpp). Measured in one run under Wine on a
# virtual display. Prints two Markdown tables and writes them to build/bench/results.md (every
# timed start and opening goes to build/bench/raw.txt).
#   [IDLE_SECONDS=600] [CPU_SECONDS=60] [DRAWS=2000] scripts/bench.sh [RUNS]
#     RUNS          starts of each program per timed figure, and openings of each options
#                   window (default 25)
#     IDLE_SECONDS  how long the programs idle between the two memory readings
#     CPU_SECONDS   how long, from the start of that idling, their CPU time is counted
#     DRAWS         drawings of each button look, and repaints of the standard button
# The programs idle side by side, so the run takes about max(IDLE_SECONDS, CPU_SECONDS) plus a
# minute. Exits non-zero when the build or any measurement fails.
set -euo pipefail
shopt -s inherit_errexit  # a failure inside $(...) ends the script too
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-25}
idle_seconds=${IDLE_SECONDS:-600}
cpu_seconds=${CPU_SECONDS:-60}
draws=${DRAWS:-2000}
settle_ms=2000
for setting in "RUNS=$runs" "IDLE_SECONDS=$idle_seconds" "CPU_SECONDS=$cpu_seconds" \
    "DRAWS=$draws"; do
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
cmake --build --preset win32 -j2 --target nightfall minimal minimal_tray minimal_msgbox \
    minimal_msgbox_manifest nfbench standard_dialog options_bench button_bench >&2

source "$root/scripts/wine-env.sh"
bench_prefix=
trap 'nf_wine_cleanup "$bench_prefix"' EXIT
nf_display
nf_wine_prefix bench
bench_prefix=$WINEPREFIX
windows_path() { local p=$1; printf 'Z:%s' "${p//\//\\}"; }

load=$(cut -d' ' -f1 /proc/loadavg)
started=$SECONDS
raw=$(wine "$bin/nfbench.exe" "$runs" "$(windows_path "$bin/nightfall.exe")" \
    "$(windows_path "$bin/minimal.exe")" "$(windows_path "$bin/minimal_tray.exe")" \
    "$(windows_path "$bin/minimal_msgbox.exe")" \
    "$(windows_path "$bin/minimal_msgbox_manifest.exe")" \
    "$settle_ms" "$idle_seconds" "$cpu_seconds" </dev/null)
# Alone now: nfbench's programs have ended.
raw+=$'\n'$(wine "$bin/options_bench.exe" "$runs" "$(windows_path "$bin/nightfall.exe")" \
    "$(windows_path "$bin/standard_dialog.exe")" </dev/null)
raw+=$'\n'$(wine "$bin/button_bench.exe" "$draws" </dev/null)
elapsed=$((SECONDS - started))
raw=${raw//$'\r'/}  # a Windows console program ends its lines with CR LF

# v[FIGURE.PROGRAM.N]: the Nth value of that line of nfbench's output; every one must be there.
declare -A v
while read -r figure program values; do
    [ "$figure" = samples ] && continue
    n=0
    for value in $values; do v[$figure.$program.$((++n))]=$value; done
done <<<"$raw"
for key in usage.{nightfall,minimal_msgbox,minimal_msgbox_manifest}.{1,2,3} \
    resident.{nightfall,minimal}.{1,2,3} \
    tray.{nightfall,minimal_tray}.{1,2,3} memory.{nightfall,minimal,minimal_tray}.{1,2,3} \
    idle.{nightfall,minimal,minimal_tray}.{1,2,3,4,5} \
    cpu.{nightfall,minimal,minimal_tray}.{1,2,3,4,5,6} \
    {visible,painted}.{nightfall,standard_dialog}.{1,2,3} \
    controls.{nightfall,standard_dialog}.{1,2} copy.screen.{1,2,3} method.options.{1,2,3} \
    method.button.1 size.button.{1,2} \
    draw.{custom_normal,custom_pressed,standard}.{1,2,3} \
    canvas.{custom_normal,custom_pressed}.{1,2,3}; do
    if [ -z "${v[$key]:-}" ]; then
        printf 'bench: no figure %s in the output of the bench programs:\n%s\n' "$key" "$raw" >&2
        exit 1
    fi
done

# A ratio to nothing, or of two changes, would mean nothing: "—".
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) print "—"; else printf "%.2f", a / b }'; }
kib() { awk -v v="$1" 'BEGIN { printf "%.0f KiB", v / 1024 }'; }
growth() { awk -v v="$1" 'BEGIN { printf "%+.0f KiB (%+d bytes)", v / 1024, v }'; }
ms() { printf '%s ms' "$1"; }
us() { printf '%s µs' "$1"; }
bytes() { printf '%s bytes' "$1"; }
row() {  # row LABEL NIGHTFALL OTHER FORMATTER [RATIO]
    printf '| %s | %s | %s | %s |\n' "$1" "$($4 "$2")" "$($4 "$3")" "${5:-$(ratio "$2" "$3")}"
}
# base_row LABEL BASELINE NIGHTFALL BASELINE'S FORMATTER [RATIO]: a row of the first table, which
# names the yardstick of each row.
base_row() {
    printf '| %s | %s | %s | %s | %s |\n' "$1" "$($5 "$3")" "$2" "$($5 "$4")" \
        "${6:-$(ratio "$3" "$4")}"
}
figure() {  # figure LABEL KEY BASELINE FORMATTER: KEY without the program, e.g. usage.*.1
    base_row "$1" "$3" "${v[${2/\*/nightfall}]}" "${v[${2/\*/$3}]}" "$4"
}

size_n=$(stat -c %s "$bin/nightfall.exe")
size_t=$(stat -c %s "$bin/minimal_tray.exe")
size_b=$(stat -c %s "$bin/minimal_msgbox.exe")
size_bm=$(stat -c %s "$bin/minimal_msgbox_manifest.exe")
size_m=$(stat -c %s "$bin/minimal.exe")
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
private_t=${v[memory.minimal_tray.3]}
if [ "$private_n" = 0 ] && [ "$private_t" = 0 ]; then
    private_note="Wine reports PrivateUsage as 0 for another process. It takes PagefileUsage from"
    private_note+=" the process's anonymous resident memory plus swap, the peak working set from"
    private_note+=" its peak resident size."
else
    private_note="PrivateUsage: $(kib "$private_n") vs $(kib "$private_t")."
fi

table=$(
    echo "| figure | nightfall | baseline | baseline's figure | ratio |"
    echo "| --- | ---: | --- | ---: | ---: |"
    usage="\`nightfall.exe /?\` start to its message box"
    figure "$usage, median of $runs" "usage.*.1" minimal_msgbox ms
    figure "$usage, median of $runs" "usage.*.1" minimal_msgbox_manifest ms
    figure "$usage, fastest of $runs" "usage.*.2" minimal_msgbox ms
    figure "$usage, fastest of $runs" "usage.*.2" minimal_msgbox_manifest ms
    figure "resident start to its hidden window, median of $runs" "resident.*.1" minimal ms
    figure "resident start to its hidden window, fastest of $runs" "resident.*.2" minimal ms
    figure "resident start to its icon shown in the tray, median of $runs" "tray.*.1" \
        minimal_tray ms
    figure "resident start to its icon shown in the tray, fastest of $runs" "tray.*.2" \
        minimal_tray ms
    figure "peak working set, resident, 2 s after start" "memory.*.1" minimal_tray kib
    figure "working set, resident, 2 s after start" "idle.*.2" minimal_tray kib
    figure "working set after $idle_span idle" "idle.*.3" minimal_tray kib
    base_row "working set growth over $idle_span idle" minimal_tray \
        "$(change nightfall 2 3)" "$(change minimal_tray 2 3)" growth —
    figure "private bytes (PagefileUsage), resident, 2 s after start" "memory.*.2" minimal_tray \
        kib
    figure "private bytes (PagefileUsage) after $idle_span idle" "idle.*.5" minimal_tray kib
    base_row "private bytes (PagefileUsage) growth over $idle_span idle" minimal_tray \
        "$(change nightfall 4 5)" "$(change minimal_tray 4 5)" growth —
    printf '| CPU time (user + kernel) over the first %s s of idling (no schedule, idle monitor off: the defaults) | %s | %s | %s | %s |\n' \
        "$cpu_seconds" "$(cpu_cell nightfall)" minimal_tray "$(cpu_cell minimal_tray)" \
        "$(ratio "$(cpu_ms nightfall)" "$(cpu_ms minimal_tray)")"
    base_row "size of the .exe" minimal_tray "$size_n" "$size_t" bytes
    echo
    echo "Baselines, each built the same way as nightfall.exe (same compiler, runtime and link" \
        "options): minimal_msgbox is bench/minimal_msgbox.cpp, one MessageBoxA with the text," \
        "title and icon that \`nightfall.exe /?\` shows (checked at every run;" \
        "$size_b bytes); minimal_msgbox_manifest is the same program with nightfall's" \
        "manifest (res/nightfall.manifest, which asks for the version-6 common controls;" \
        "$size_bm bytes). minimal is bench/minimal.cpp, a hidden window and a message loop" \
        "($size_m bytes). minimal_tray is bench/minimal_tray.cpp, minimal.cpp plus one" \
        "Shell_NotifyIconA(NIM_ADD) as nightfall makes it (same id, callback message and" \
        "record size, the stock application icon; $size_t bytes): the resident program's" \
        "yardstick for its icon, memory and idle CPU. The starts of nightfall and of its" \
        "baselines take turns, so a slow spell weighs on both. Slowest runs:" \
        "\`/?\` ${v[usage.nightfall.3]} vs ${v[usage.minimal_msgbox.3]} and" \
        "${v[usage.minimal_msgbox_manifest.3]} ms," \
        "resident ${v[resident.nightfall.3]} vs ${v[resident.minimal.3]} ms," \
        "tray ${v[tray.nightfall.3]} vs ${v[tray.minimal_tray.3]} ms. $private_note"
    echo "Tray: an icon counts as in the tray at the first 1 ms poll that finds one more visible" \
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
        "is in none of these figures. minimal beside them: working set" \
        "$(kib "${v[idle.minimal.2]}") then $(kib "${v[idle.minimal.3]}")," \
        "PagefileUsage $(kib "${v[idle.minimal.4]}") then" \
        "$(kib "${v[idle.minimal.5]}"), CPU $(cpu_ms minimal) ms."
    echo
    echo "| figure | nightfall | standard Win32 | ratio |"
    echo "| --- | ---: | ---: | ---: |"
    shown_row() {  # shown_row LABEL FIGURE N: median (1) or fastest (2)
        row "$1" "${v[$2.nightfall.$3]}" "${v[$2.standard_dialog.$3]}" ms
    }
    enter='options window, Enter on "Options..." in the tray menu'
    shown_row "$enter to the window visible, median of $runs" visible 1
    shown_row "$enter to the window visible, fastest of $runs" visible 2
    shown_row "$enter to its final picture on the screen, median of $runs" painted 1
    shown_row "$enter to its final picture on the screen, fastest of $runs" painted 2
    draw_row() {  # draw_row LABEL LOOK N: median (1) or fastest (2)
        row "$1" "${v[draw.custom_$2.$3]}" "${v[draw.standard.$3]}" us
    }
    button="button ${v[size.button.1]} x ${v[size.button.2]}, one drawing"
    draw_row "$button, normal look, median of $draws" normal 1
    draw_row "$button, normal look, fastest of $draws" normal 2
    draw_row "$button, pressed look, median of $draws" pressed 1
    draw_row "$button, pressed look, fastest of $draws" pressed 2
    echo
    echo "Options window: both programs run resident with a hidden window, side by side. For" \
        "each opening the tray callback (message 1025, lParam WM_RBUTTONUP) is posted to that" \
        "window; the program shows its tray menu with TrackPopupMenu, whose command goes back" \
        "to the code that showed it (no message opens the options), so bench/options_bench.cpp" \
        "posts six Down keys to the program's queue, where the menu's loop reads them, waits" \
        "${v[method.options.1]} ms, starts the clock and posts Enter. Visible: the first 1 ms" \
        "poll that finds the window visible. Final picture: the first copy of the window's place" \
        "on the screen (BitBlt from the screen, which reads what the X server shows) that" \
        "equals the picture found there once nothing changed for ${v[method.options.2]} ms; it" \
        "includes the painting and Wine handing the window's pixels to X. One copy takes" \
        "${v[copy.screen.1]} ms (median; at most ${v[copy.screen.3]}), so that figure is late" \
        "by up to one copy. That lasting picture's client area must also match the first" \
        "opening's (not timed) to within ${v[method.options.3]} % of its pixels (the standard" \
        "dialog's caption shows active at some openings and inactive at others): a lasting" \
        "picture that does not (a window half painted through a stall of the machine) is not" \
        "final, and the polls go on, for at most 10 s; between openings the" \
        "window is closed with its Cancel button (BM_CLICK) and the bare screen awaited." \
        "nightfall's window is made once at start, hidden, with its" \
        "${v[controls.nightfall.1]} child windows" \
        "(${v[controls.nightfall.2]} visible on the first page), and opening shows it." \
        "The standard one is bench/standard_dialog.cpp: the same menu shape, then" \
        "DialogBoxIndirectParam of a dialog made on each opening, of the same size and place," \
        "with ${v[controls.standard_dialog.1]} standard controls, all visible (24 check" \
        "boxes, 6 edit boxes, 6 combo boxes filled in WM_INITDIALOG, 12 labels, 12 push" \
        "buttons; Tahoma 8). Slowest openings: visible ${v[visible.nightfall.3]} vs" \
        "${v[visible.standard_dialog.3]} ms, final picture ${v[painted.nightfall.3]} vs" \
        "${v[painted.standard_dialog.3]} ms."
    echo "Button: bench/button_bench.cpp puts the options window's Cancel button (a" \
        "ButtonWindow: size and caption from the options layout, Tahoma 8.25, the program's" \
        "button settings) and a standard" \
        "BUTTON (BS_PUSHBUTTON, same size, caption and font) in one window. One drawing of the" \
        "custom button is MyButton::Redraw(state, true), which draws on its memory canvas and" \
        "invalidates the window, then UpdateWindow, whose WM_PAINT copies the canvas to the" \
        "window; the normal (0) and pressed (2) looks take turns, so each drawing changes the" \
        "picture. Redraw alone takes ${v[canvas.custom_normal.1]} µs (normal) and" \
        "${v[canvas.custom_pressed.1]} µs (pressed), medians. The standard column is one" \
        "InvalidateRect + UpdateWindow of the standard button, the same figure in both pairs" \
        "of rows. Each is timed alone with QueryPerformanceCounter after" \
        "${v[method.button.1]} untimed of each; every drawing must bring one WM_PAINT." \
        "These are the calls' own times on the bench's thread, with the window on the" \
        "screen; nothing reads the screen here. Slowest: ${v[draw.custom_normal.3]}," \
        "${v[draw.custom_pressed.3]} and ${v[draw.standard.3]} µs."
    echo "Measured under $(wine --version), $(nproc) cores, load average $load at the start," \
        "$(date -u +%Y-%m-%d). Start-up times run from CreateProcess to the first 1 ms poll" \
        "that finds the window, taken by a program inside the same Wine prefix; Wine's own" \
        "start of each process is in both columns, and its DLLs are in both memory figures." \
        "The whole measurement took $((elapsed / 60)) min $((elapsed % 60)) s (RUNS=$runs," \
        "IDLE_SECONDS=$idle_seconds, CPU_SECONDS=$cpu_seconds, DRAWS=$draws)."
)

mkdir -p "$out_dir"
printf '%s\n' "$raw" >"$out_dir/raw.txt"
printf '%s\n' "$table" >"$out_dir/results.md"
printf '%s\n' "$table"
