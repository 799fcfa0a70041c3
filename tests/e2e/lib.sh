# shellcheck shell=bash
# What the end-to-end scenarios share: the prefix, the driver, nightfall.exe's runs and their
# relay traces, the checks, and the resident program's tray menu, options window and screen.
# Sourced by run.sh after it has set here, root and build.
source "$root/scripts/wine-env.sh"

shots=$here/screenshots
mkdir -p "$shots"
work=$(mktemp -d "${TMPDIR:-/tmp}/nf-e2e.XXXXXX")
prefixes=()

# Only the calls that show what the program did; everything else stays out of the trace.
relay_include='OpenProcessToken;LookupPrivilegeValueA;AdjustTokenPrivileges;ExitWindowsEx;'
relay_include+='LockWorkStation;SetSystemPowerState;InitiateSystemShutdownA;MessageBoxA;PostMessageA;'
relay_include+='SetMenuInfo;TrackPopupMenu;Shell_NotifyIconA;RegisterHotKey;UnregisterHotKey'
options_key='HKLM\Software\Korvane\Nightfall\Options'
run_key='SOFTWARE\Microsoft\Windows\CurrentVersion\Run'
uninstall_key='SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Nightfall'
resident_class=NightfallResidentWindow
app_title='Nightfall for Windows'

cleanup() {
    nf_wine_cleanup "${prefixes[@]}"
    # Traces and box texts of a failed run stay for a look.
    if [ "${failed:-0}" -eq 0 ]; then rm -rf "$work"; else echo "traces kept in $work"; fi
}
trap cleanup EXIT

winpath() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }
now() { date +%s%3N; }  # milliseconds
elapsed() { local ms=$(($(now) - $1)); printf '%d.%d' $((ms / 1000)) $((ms % 1000 / 100)); }

drv() { wine "$build/nfdriver.exe" "$@" </dev/null | tr -d '\r'; return "${PIPESTATUS[0]}"; }
# The box text must stay byte for byte: no filtering.
drv_raw() { wine "$build/nfdriver.exe" "$@" </dev/null; }
shot() { import -window root "$shots/$1.png"; }

# New prefix NAME with the relay filter; sets WINEPREFIX.
make_prefix() {
    nf_wine_prefix "$1" || return 1
    prefixes+=("$WINEPREFIX")
    wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /d "$relay_include" /f \
        </dev/null >/dev/null 2>&1
}

# Also trace the calls EXTRA ("dll.Function;..." or "Function;...") in the current prefix, for
# the programs started from now on. For scenarios in a prefix of their own: the others compare
# whole call lists.
relay_also() {  # EXTRA
    wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /d "$relay_include;$1" /f \
        </dev/null >/dev/null 2>&1
}

# The driver that starts nightfall.exe, which is the copy next to it: the build's, or one that a
# scenario placed elsewhere (a Windows path).
nf_driver=$build/nfdriver.exe

# Starts nightfall.exe in the background through the driver, with exactly the bytes ARGS after
# the program path, its relay trace in $work/NAME.trace. Sets nf_pid.
#   start_nf NAME ARGS [MS]
# nf_debug_extra adds Wine debug channels to the trace (e.g. "trace+advapi").
start_nf() {
    printf '%s' "$2" >"$work/$1.arg"
    WINEDEBUG=-all,+relay${nf_debug_extra:+,$nf_debug_extra} wine "$nf_driver" run "$(winpath "$work/$1.arg")" "${3:-15000}" \
        </dev/null >"$work/$1.out" 2>"$work/$1.trace" &
    nf_pid=$!
}
# The same in the foreground; returns nightfall.exe's exit code.
run_nf() { start_nf "$@"; wait "$nf_pid"; }

# The traced calls of run NAME, one per line: "dll.Function(arguments)".
calls() {
    grep -aE '^[0-9a-f]+:Call [A-Za-z0-9_]+\.[A-Za-z0-9_]+\(' "$work/$1.trace" |
        sed -E 's/^[0-9a-f]+:Call //; s/ ret=[0-9a-f]+$//'
}
# Run NAME was traced at all: an empty list of calls means something only then.
traced() {
    grep -q 'RelayInclude' "$work/$1.trace" || fail "$1: no relay trace"
}
# Just the function names, blank-separated.
call_names() { calls "$1" | sed -E 's/^[^.]*\.([A-Za-z0-9_]+)\(.*/\1/' | tr '\n' ' ' | sed 's/ $//'; }

# Expected usage text into $usage: the unrecognised-flag line when $1 is not empty, CR LF between
# lines, three line breaks at the end (a variable: $(...) would drop the last LF).
usage_text() {
    local t=$'\t' nl=$'\r\n' out=
    [ -n "$1" ] && out+="Unrecognized flag: $1$nl$nl"
    out+="Usage:$nl$nl"
    out+="nightfall.EXE [/shutdown] [/restart] [/poweroff] [/logoff] [/lockws] [/force] [/hibernate]"
    out+=" [/standby] [/fshutdown] [/frestart] [/fpoweroff] [/flogoff] [/fhibernate] [/fstandby]"
    out+="$nl$nl"
    out+="/shutdown$t-  ShutDown Windows $nl"
    out+="/restart$t$t-  Restart Windows $nl"
    out+="/logoff$t$t-  Log Off curent user$nl"
    out+="/lockws$t$t-  Lock WorkStation$nl"
    out+="/? or /help$t-  this screen $nl"
    out+="$nl"
    out+="/poweroff$t-  Power Off Windows $nl"
    out+="/hibernate$t-  Hibernate Mode$nl"
    out+="/standby$t$t-  Standby Mode$nl"
    out+="/fshutdown$t-  Force ShutDown Windows $nl"
    out+="/frestart$t$t-  Force Restart Windows $nl"
    out+="/fpoweroff$t-  Force Power Off Windows $nl"
    out+="/flogoff$t$t-  Force Log Off curent user$nl"
    out+="/fhibernate$t-  Force Hibernate Mode$nl"
    out+="/fstandby$t$t-  Force Standby Mode"
    out+="$nl$nl$nl"
    usage=$out
}

# A check failed: say why and fail the scenario.
why=
fail() { why=$*; return 1; }

# The text of the box must equal EXPECTED byte for byte.
same_text() {  # NAME EXPECTED
    printf '%s' "$2" >"$work/$1.want"
    cmp -s "$work/$1.want" "$work/$1.box" && return 0
    fail "box text differs: $(cmp "$work/$1.want" "$work/$1.box" 2>&1 | head -1)"
}

# Runs nightfall.exe with ARGS, waits for its box TITLE, keeps the text in $work/NAME.box,
# screenshots it, presses OK and checks that the process ended with exit code 0.
#   box_run NAME ARGS TITLE
box_run() {
    start_nf "$1" "$2"
    drv_raw box "$3" >"$work/$1.box" || { wait "$nf_pid"; fail "no box \"$3\""; return 1; }
    shot "$1"
    drv press "$3" 1 >/dev/null || fail "could not press OK" || return 1
    wait "$nf_pid"
    local rc=$?
    [ "$rc" -eq 0 ] || fail "nightfall.exe exit code $rc"
}

# The only traced calls of run NAME are one MessageBoxA with style STYLE (8 hex digits).
only_box_call() {  # NAME STYLE
    local names; names=$(call_names "$1")
    [ "$names" = MessageBoxA ] || fail "calls: '$names', expected only MessageBoxA" || return 1
    calls "$1" | grep -q ",$2)\$" || fail "MessageBoxA style is not $2: $(calls "$1" | tail -c 40)"
}

# ---- calls that reach the system ---------------------------------------------------------

# Switch SWITCH in the current prefix must make exactly the privilege step and then CALL.
# With "ended", the process only has to end: a forced session end kills it with any code.
#   traced_action NAME SWITCH 'Function(arguments)' [ended]
traced_action() {
    run_nf "$1" "$2" 10000
    local rc=$?
    [ "$rc" -eq 0 ] || { [ "${4:-}" = ended ] && [ "$rc" -ne 124 ]; } ||
        fail "$2: exit code $rc" || return 1
    local names want="OpenProcessToken LookupPrivilegeValueA AdjustTokenPrivileges ${3%%(*}"
    names=$(call_names "$1")
    [ "$names" = "$want" ] || fail "$2 called '$names', expected '$want'" || return 1
    calls "$1" | grep -q 'LookupPrivilegeValueA([0-9a-f]* "",[0-9a-f]* "SeShutdownPrivilege",' ||
        fail "$2: privilege lookup: $(calls "$1" | sed -n 2p)" || return 1
    calls "$1" | grep -q 'OpenProcessToken(ffffffff,00000028,' ||
        fail "$2: token access: $(calls "$1" | sed -n 1p)" || return 1
    calls "$1" | grep -qF ".$3" || fail "$2: $(calls "$1" | tail -1), expected $3"
}

# Runs FUNCTION ARGS in a prefix of its own, thrown away afterwards: for what ends the session.
in_own_prefix() {  # NAME FUNCTION [ARGS...]
    local shared=$WINEPREFIX ok=0 name=$1
    shift
    make_prefix "e2e-$name-$$" || { WINEPREFIX=$shared; fail "no prefix"; return 1; }
    "$@" || ok=1
    wineserver -k >/dev/null 2>&1
    rm -rf "$WINEPREFIX"
    export WINEPREFIX=$shared
    return $ok
}

# ---- the resident program ---------------------------------------------------------------

# Where the pointer rests when the tray menu opens: the menu opens there and fits below it.
menu_x=600 menu_y=300
shutdown_question='Are you sure you wish to ShutDown Windows ?'

# Polls until COMMAND succeeds, for at most MS milliseconds.
poll() {  # MS COMMAND [ARGS...]
    local end=$(($(now) + $1))
    shift
    until "$@"; do
        [ "$(now)" -lt "$end" ] || return 1
        sleep 0.02
    done
}

# Starts the resident program as run NAME with ARGS and waits for its window. Sets resident
# (the driver waiting for it), handle and hex (the window, decimal and as traced).
start_resident() {  # NAME [ARGS]
    start_nf "$1" "${2:-}" 60000
    resident=$nf_pid
    handle=$(drv wait-class "$resident_class" 10000) || fail "$1: no resident window" || return 1
    hex=$(printf '%08x' "$handle")
}
# The start-up sequence of run NAME is over: giving the menu its background is its last step.
started() {
    poll 10000 grep -aq ':Call user32.SetMenuInfo(' "$work/$1.trace" ||
        fail "$1: the start-up sequence did not finish"
}
# Closes the resident window as Windows closes a program's window; it must end with code 0.
stop_resident() {
    drv close "$resident_class" >/dev/null || fail "the resident window did not close" || return 1
    wait "$resident"
    local rc=$?
    [ "$rc" -eq 0 ] || fail "resident exit code $rc"
}

# The call names of run NAME must be exactly WANT.
call_list() {  # NAME WANT
    local names; names=$(call_names "$1")
    [ "$names" = "$2" ] || fail "$1 called '$names', expected '$2'"
}
# Run NAME made exactly this call (arguments as traced).
called() {  # NAME 'dll.Function(arguments)'
    calls "$1" | grep -qxF "$2" || fail "$1 did not call $2"
}

# Opens the tray menu as a right-button release on the icon does, and types KEYS into it.
tray_menu() {  # [KEYS...]
    xdotool mousemove "$menu_x" "$menu_y"
    drv post "$resident_class" 0x401 0 0x205 >/dev/null ||
        fail "could not post to the icon's callback" || return 1
    local shown; shown=$(drv wait-shown '#32768' 5000) || fail "no tray menu" || return 1
    menu_xid=${shown##* }
    [ $# -eq 0 ] || menu_keys "$@"
}
# X gives keys to Wine through the window that has the X focus: the menu's own. X refuses the
# focus (BadMatch) to a window Wine has shown but X has not mapped yet: ask again until it takes.
focus_x() { poll 3000 xdotool windowfocus --sync "$1" 2>/dev/null; }
menu_keys() { focus_x "$menu_xid" && xdotool key "$@"; }

# Opens the options from the tray menu ("Options...": six steps down). Sets opt_l, opt_t,
# opt_r, opt_b (the window on the screen) and opt_xid.
open_options() {
    tray_menu Down Down Down Down Down Down Return || return 1
    local shown
    shown=$(drv wait-shown "$resident_class" 5000) || fail "the options did not open" || return 1
    read -r _ opt_l opt_t opt_r opt_b opt_xid <<<"$shown"
}
options_keys() { focus_x "$opt_xid" && xdotool key "$@"; }

# Screen rectangle of control CHILD of window TOP into l t r b, its middle into cx cy. Waits a
# little for the control: a window may show before all its controls are made.
locate() {  # TOP CHILD
    local rect end=$(($(now) + 3000))
    until rect=$(drv rect "$1" "$2" 2>/dev/null); do
        [ "$(now)" -lt "$end" ] || { fail "no control $2"; return 1; }
        sleep 0.02
    done
    read -r l t r b <<<"$rect"
    cx=$(((l + r) / 2)) cy=$(((t + b) / 2))
}
click() {  # TOP CHILD
    locate "$1" "$2" || return 1
    xdotool mousemove "$cx" "$cy" click 1
}

is_checked() { [ "$(drv checked "$resident_class" "$1")" = "$2" ]; }
has_text() { [ "$(drv text "$resident_class" "$1")" = "$2" ]; }
list_checks() { [ "$(drv lv-checks "$resident_class")" = "$1" ]; }
focus_on() { [ "$(drv focus)" = "$1" ]; }

# Clicks the check box CHILD of the options and waits until it shows WANT (0 or 1).
toggle() {  # CHILD WANT
    click "$resident_class" "$1" || return 1
    poll 3000 is_checked "$1" "$2" || fail "'$1' did not become $2"
}
# Clicks into the text box CHILD, types TEXT and waits until the box holds WANT.
type_into() {  # CHILD TEXT WANT
    click "$resident_class" "$1" || return 1
    xdotool type --delay 15 "$2"
    poll 3000 has_text "$1" "$3" ||
        fail "'$1' holds '$(drv text "$resident_class" "$1")' after typing '$2', expected '$3'"
}
# Clicks the check box of item ITEM of the privacy list and waits for the marks WANT.
tick_item() {  # ITEM WANT
    local rect; rect=$(drv lv-rect "$resident_class" "$1") || fail "no list item $1" || return 1
    read -r l t r b <<<"$rect"
    xdotool mousemove $((l + 8)) $(((t + b) / 2)) click 1
    poll 3000 list_checks "$2" || fail "privacy list $(drv lv-checks "$resident_class"), expected $2"
}

# The tab strip: a control only each page shows ("CLASS|TEXT"), by tab number.
tab_marker=('' 'Button|Load on Windows Start Up' 'Button|Enable activity timer'
    'Button|Run command before taking action' 'Button|Use Hot Key'
    'Button|Use Password protection' 'Button|All' 'SysListView32|')
tab_name=('' general activity batch hotkey password show-actions privacy)
# Page K shows, and no other.
page_is() {  # K
    local texts other
    texts=$(drv texts "$resident_class") || return 1
    for other in 1 2 3 4 5 6 7; do
        if [ "$other" = "$1" ]; then
            grep -qxF "${tab_marker[other]}" <<<"$texts" || return 1
        else
            ! grep -qxF "${tab_marker[other]}" <<<"$texts" || return 1
        fi
    done
}
# Presses mouse BUTTON on tab K in the middle of the band (client y 30 to 48) and waits for
# its page alone. tab_x holds the tabs' middles (client x).
pick_tab() {  # K [BUTTON]
    xdotool mousemove $((opt_l + tab_x[$1])) $((opt_t + 39)) click "${2:-1}"
    poll 3000 page_is "$1" || fail "tab $1 did not show its page alone"
}

# Pixels of the screen, "R,G,B".
pixel() {  # X Y
    convert x:root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }
pixel_not() { local p; p=$(pixel "$1" "$2"); [ -n "$p" ] && [ "$p" != "$3" ] && [ "$p" != "$4" ]; }
crop() { import -window root -crop "$4x$5+$2+$3" +repage "$shots/$1.png"; }  # NAME X Y W H

# ---- the schedule -------------------------------------------------------------------------

options_path='Software\Korvane\Nightfall\Options'
notice_title='Timed Shutdown'
# Stores an armed schedule (as the program stored, so no first-run defaults overwrite it):
#   store_schedule ACTION NAME FREQUENCY DATE TIME NOTIFY_MS
store_schedule() {
    wine reg add "HKLM\\$uninstall_key" /v Contact /t REG_SZ /d 'Korvane Nightfall support' /f \
        </dev/null >/dev/null 2>&1
    drv reg-set TimedActionEnabled=1 "TimedAction=$1" "Frequency=$3" "NotifyTime=$6" \
        ShowNotification=1 TimeFormat=1 >/dev/null &&
        drv reg-set-text "TimedActionName=$2" "DownDate=$4" "DownTime=$5"
}
reg_text() { drv reg-text "$options_path" "$1"; }
# The minute a schedule stored now still fires in once the program runs: this one, or the next
# when this one is nearly over (waited for). Sets due to "HH:MM".
due_minute() {
    local s; s=$((10#$(date +%S)))
    [ "$s" -lt 40 ] || sleep $((61 - s))
    due=$(date +%H:%M)
}
# The notice's first line: the time left, without the blanks after it.
notice_left() { drv_raw box "$notice_title" 2000 | head -1 | sed -E 's/.* in ([0-9]+:[0-9]+) *\r?$/\1/'; }
