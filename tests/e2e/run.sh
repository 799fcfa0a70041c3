#!/usr/bin/env bash
# End-to-end scenarios of nightfall.exe under Wine: its command line, and the resident program
# with its tray icon and menu, hot key, options window and About box, driven with real input
# (xdotool) where a user would use the mouse or the keyboard.
#   tests/e2e/run.sh [BUILD_DIR]      (default build/win32; needs nightfall.exe and nfdriver.exe)
# Prints one PASS/FAIL line per scenario and exits non-zero when any failed. Screenshots go to
# tests/e2e/screenshots/. The scenarios that end the session (ExitWindowsEx) get a prefix of their
# own; the others share one booted prefix.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build/win32}" && pwd) || exit 2
for exe in nightfall.exe nfdriver.exe; do
    [ -f "$build/$exe" ] || { echo "FAIL setup: $build/$exe is missing" >&2; exit 2; }
done
# Real input (xdotool) and screenshots with their pixels (ImageMagick).
for tool in xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "FAIL setup: $tool is missing" >&2; exit 2; }
done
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
    local pid prefix
    for pid in $(jobs -p); do kill "$pid" 2>/dev/null; done  # a driver still waiting
    for prefix in "${prefixes[@]}"; do
        [ -d "$prefix" ] || continue
        WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1
        rm -rf "$prefix"
    done
    [ -n "${NF_XVFB_PID:-}" ] && kill "$NF_XVFB_PID" 2>/dev/null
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

# Starts nightfall.exe in the background through the driver, with exactly the bytes ARGS after
# the program path, its relay trace in $work/NAME.trace. Sets nf_pid.
#   start_nf NAME ARGS [MS]
start_nf() {
    printf '%s' "$2" >"$work/$1.arg"
    WINEDEBUG=-all,+relay wine "$build/nfdriver.exe" run "$(winpath "$work/$1.arg")" "${3:-15000}" \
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

# ---- scenarios --------------------------------------------------------------------------

s_usage() {
    box_run usage '/?' Nightfall || return 1
    usage_text ''
    same_text usage "$usage" || return 1
    only_box_call usage 00000040
}

s_unrecognized() {
    local pair name arg shown i=0
    # argument as typed | how the box names it
    for pair in '/bogus|/bogus' '/hide |/hide' '  /Force  |/Force'; do
        arg=${pair%%|*} shown=${pair#*|} name=unrecognized-$((++i))
        box_run "$name" "$arg" Nightfall || { why="'$arg': $why"; return 1; }
        usage_text "$shown"
        same_text "$name" "$usage" || { why="'$arg': $why"; return 1; }
        only_box_call "$name" 00000040 || { why="'$arg': $why"; return 1; }
    done
}

s_resetpassword() {
    wine reg add "$options_key" /v UsePassword /t REG_DWORD /d 1 /f </dev/null >/dev/null 2>&1 ||
        fail "could not preset UsePassword" || return 1
    start_nf resetpassword /resetpassword
    drv_raw box 'Nightfall for Windows' >"$work/resetpassword.box" ||
        { wait "$nf_pid"; fail "no box \"Nightfall for Windows\""; return 1; }
    shot resetpassword
    local value; value=$(drv reg-get UsePassword)
    drv press 'Nightfall for Windows' 1 >/dev/null || fail "could not press OK" || return 1
    wait "$nf_pid" || fail "nightfall.exe exit code $?" || return 1
    [ "$value" = 0 ] || fail "UsePassword is '$value' while the box shows, expected 0" || return 1
    same_text resetpassword 'Password has been reset.' || return 1
    only_box_call resetpassword 00000000
}

s_single_instance() {
    start_nf resident '' 30000
    local resident=$nf_pid counts rc
    drv wait-class "$resident_class" >/dev/null || fail "no resident window" || return 1
    run_nf second '' 10000 || fail "second start: exit code $?" || return 1
    counts=$(drv count "$resident_class" nightfall.exe)
    [ "$counts" = "windows=1 processes=1" ] || fail "after a second start: $counts" || return 1
    traced second || return 1
    [ -z "$(call_names second)" ] || fail "second start called: $(call_names second)" || return 1
    drv close "$resident_class" >/dev/null
    wait "$resident"
    rc=$?
    [ "$rc" -eq 0 ] || fail "resident exit code $rc"
}

s_hide_show() {
    start_nf hidden /hide 30000
    local resident=$nf_pid handle value rc hex
    handle=$(drv wait-class "$resident_class") || fail "no resident window after /hide" || return 1
    value=$(drv wait-reg hWnd "$handle" 5000) ||
        fail "hWnd is $value, the resident window is $handle" || return 1
    run_nf show /show 10000 || fail "/show: exit code $?" || return 1
    hex=$(printf '%08x' "$handle")
    calls show | grep -qx "user32.PostMessageA($hex,00000018,00000001,00000000)" ||
        fail "/show posted no WM_SHOWWINDOW(1) to $hex: $(calls show | tr '\n' ' ')" || return 1
    value=$(drv wait-reg hWnd 0 5000) || fail "hWnd stays $value after /show" || return 1
    [ "$(drv count "$resident_class" nightfall.exe)" = "windows=1 processes=1" ] ||
        fail "the resident copy did not survive /show" || return 1
    drv close "$resident_class" >/dev/null
    wait "$resident"
    rc=$?
    [ "$rc" -eq 0 ] || fail "resident exit code $rc" || return 1
    # A stale handle that now belongs to another program's window: /show leaves it alone.
    local out
    WINEDEBUG=-all,+relay wine "$build/nfdriver.exe" foreign-show 10000 </dev/null \
        >"$work/foreign.out" 2>"$work/foreign.trace"
    out=$(tr -d '\r' <"$work/foreign.out")
    [ "$out" = "exit 0 showwindow=0 hwnd-kept=1" ] || fail "stale hWnd: $out" || return 1
    traced foreign || return 1
    [ -z "$(call_names foreign)" ] || fail "stale hWnd: /show called $(call_names foreign)"
}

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

s_relay_shared() {
    traced_action hibernate /hibernate 'SetSystemPowerState(00000000,00000000)' || return 1
    traced_action lockws /lockws 'LockWorkStation()'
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
session_end() { in_own_prefix "$1" traced_action "$1" "$2" "$3" ended; }  # NAME SWITCH CALL
s_restart() { session_end restart /restart 'ExitWindowsEx(00000002,ffffffff)'; }
s_fpoweroff() { session_end fpoweroff /fpoweroff 'ExitWindowsEx(0000000c,ffffffff)'; }

s_standby() {
    box_run standby /standby Nightfall || return 1
    same_text standby "Your system dosn't support Suspend/Standby mode" || return 1
    only_box_call standby 00000030
}

s_lock9x() {
    local appdefaults='HKCU\Software\Wine\AppDefaults\nightfall.exe' ok=0 stored
    stored=$(drv reg-get Password9x)
    [ "$stored" = absent ] || fail "Password9x is set ($stored) before the test" || return 1
    wine reg add "$appdefaults" /v Version /t REG_SZ /d win98 /f </dev/null >/dev/null 2>&1 ||
        fail "could not emulate Windows 98" || return 1
    box_run lock9x /lockws Nightfall || ok=1
    wine reg delete "$appdefaults" /f </dev/null >/dev/null 2>&1 ||
        { fail "could not end the Windows 98 emulation"; return 1; }
    [ $ok -eq 0 ] || return 1
    same_text lock9x $'Befor you can use \'\'Lock Workstation\'\' action, you must to define\r\nlock password in Options screen --> password tab' ||
        return 1
    only_box_call lock9x 00000030
}

s_bad_input() {
    local long name arg shown i=0
    long=$(printf '/help /standby %.0s' $(seq 2134))
    long=${long:0:32000}  # ends in "/help"
    [ "$(drv acp)" = 1252 ] || fail "the ANSI code page is $(drv acp), not 1252" || return 1
    for arg in "$long" $'/sh\xfctdown' '"/help" "now"'; do
        name=bad-input-$((++i))
        box_run "$name" "$arg" Nightfall || { why="input $i: $why"; return 1; }
        # The first line names the whole argument, unchanged.
        shown=$(head -c "$((${#arg} + 19))" "$work/$name.box")
        [ "$shown" = "Unrecognized flag: $arg" ] ||
            fail "input $i: first line '$(head -c 60 "$work/$name.box")...'" || return 1
        usage_text "$arg"
        same_text "$name" "$usage" || { why="input $i: $why"; return 1; }
        only_box_call "$name" 00000040 || { why="input $i: $why"; return 1; }
        [ "$(drv count none winedbg.exe)" = "windows=0 processes=0" ] ||
            fail "input $i: the debugger runs (a crash)" || return 1
    done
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
# X gives keys to Wine through the window that has the X focus: the menu's own.
menu_keys() { xdotool windowfocus --sync "$menu_xid" key "$@"; }

# Opens the options from the tray menu ("Options...": six steps down). Sets opt_l, opt_t,
# opt_r, opt_b (the window on the screen) and opt_xid.
open_options() {
    tray_menu Down Down Down Down Down Down Return || return 1
    local shown
    shown=$(drv wait-shown "$resident_class" 5000) || fail "the options did not open" || return 1
    read -r _ opt_l opt_t opt_r opt_b opt_xid <<<"$shown"
}
options_keys() { xdotool windowfocus --sync "$opt_xid" key "$@"; }

# Screen rectangle of control CHILD of window TOP into l t r b, its middle into cx cy.
locate() {  # TOP CHILD
    local rect; rect=$(drv rect "$1" "$2") || fail "no control $2" || return 1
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

s_first_start() {
    local contact dump value i want=()
    contact=$(drv reg-text "$uninstall_key" Contact)
    [ "$contact" = absent ] || fail "not a first start: Contact is '$contact'" || return 1
    start_resident first && started first || return 1
    dump=$(drv reg-dump)
    want=(StartUp=1 Confirmation=1 ExitOption=0 TimedActionEnabled=0 TimedAction=-1 TimeFormat=1
        ShowNotification=1 HotAction=13)
    for i in $(seq 0 12); do want+=("MenuShow$i=1"); done
    for value in "${want[@]}"; do
        grep -qxF "$value" <<<"$dump" ||
            fail "first run: expected $value, found '$(grep "^${value%%=*}=" <<<"$dump")'" ||
            return 1
    done
    value=$(drv reg-text "$run_key" Nightfall)
    [ "$value" = "$(winpath "$build/nightfall.exe")" ] || fail "Run entry '$value'" || return 1
    [ "$(drv reg-text "$uninstall_key" Contact)" != absent ] || fail "no Contact" || return 1
    drv wait-tray 1 5000 >/dev/null || fail "no icon in the tray" || return 1
    tray_menu || return 1
    shot first-start-menu
    menu_keys Escape
    drv wait-hidden '#32768' 5000 || fail "Escape left the menu open" || return 1
    stop_resident || return 1
    drv wait-tray 0 5000 >/dev/null || fail "the icon stayed after the close" || return 1
    # Icon added, its tip set, the menu given its background once, the menu shown at the
    # pointer on that very menu, and the icon removed at the close.
    call_list first 'Shell_NotifyIconA Shell_NotifyIconA SetMenuInfo TrackPopupMenu PostMessageA Shell_NotifyIconA' ||
        return 1
    local menu; menu=$(calls first | sed -n 's/^user32\.SetMenuInfo(\([0-9a-f]*\),.*/\1/p')
    called first "user32.TrackPopupMenu($menu,00000182,$(printf '%08x,%08x' $menu_x $menu_y),00000000,$hex,00000000)" ||
        return 1
    calls first | sed -n 1p | grep -q '^shell32\.Shell_NotifyIconA(00000000,' &&
        calls first | sed -n 2p | grep -q '^shell32\.Shell_NotifyIconA(00000001,' &&
        calls first | sed -n 6p | grep -q '^shell32\.Shell_NotifyIconA(00000002,' ||
        fail "the icon was not added, updated and deleted: $(calls first | tr '\n' ' ')"
}

# A double click on the icon asks before the default action (ShutDown): No leaves everything,
# Yes ends the session. In a prefix of its own.
double_click() {
    start_resident dblclick && started dblclick || return 1
    drv post "$resident_class" 0x401 0 0x203 >/dev/null || fail "could not post" || return 1
    drv_raw box "$app_title" >"$work/dblclick.box" || fail "no question" || return 1
    shot double-click-question
    drv press "$app_title" 7 >/dev/null || fail "could not answer No" || return 1
    same_text dblclick "$shutdown_question" || return 1
    # Asked again, the program has finished with the No: nothing happened in between.
    drv post "$resident_class" 0x401 0 0x203 >/dev/null || fail "could not post" || return 1
    drv_raw box "$app_title" >"$work/dblclick.box" || fail "no second question" || return 1
    call_list dblclick 'Shell_NotifyIconA Shell_NotifyIconA SetMenuInfo MessageBoxA MessageBoxA' ||
        { why="after No: $why"; return 1; }
    drv press "$app_title" 6 >/dev/null || fail "could not answer Yes" || return 1
    wait "$resident"
    [ $? -ne 124 ] || fail "the session did not end" || return 1
    local want='Shell_NotifyIconA Shell_NotifyIconA SetMenuInfo MessageBoxA MessageBoxA'
    want+=' OpenProcessToken LookupPrivilegeValueA AdjustTokenPrivileges ExitWindowsEx'
    # The session end may close the window first, which removes the icon.
    call_list dblclick "$want" || call_list dblclick "$want Shell_NotifyIconA" || return 1
    [ "$(calls dblclick | grep -c "MessageBoxA(00000000,[0-9a-f]* \"$shutdown_question\",[0-9a-f]* \"$app_title\",00001024)")" = 2 ] ||
        fail "questions: $(calls dblclick | grep MessageBoxA | tr '\n' ' ')" || return 1
    called dblclick 'user32.ExitWindowsEx(00000001,ffffffff)'
}
s_double_click() { in_own_prefix dblclick double_click; }

s_hidden_icon() {
    start_resident hidden-icon /hide && started hidden-icon || return 1
    drv wait-reg hWnd "$handle" 5000 >/dev/null || fail "hWnd is not the window's handle" ||
        return 1
    [ "$(drv tray-icons)" = 0 ] || fail "an icon shows in hidden mode" || return 1
    call_list hidden-icon SetMenuInfo || return 1
    run_nf show-icon /show 10000 || fail "/show: exit code $?" || return 1
    drv wait-tray 1 5000 >/dev/null || fail "/show brought no icon" || return 1
    drv wait-reg hWnd 0 5000 >/dev/null || fail "hWnd stays after /show" || return 1
    crop show-icon 0 0 166 45
    call_list hidden-icon 'SetMenuInfo Shell_NotifyIconA' || return 1
    calls hidden-icon | grep -q '^shell32\.Shell_NotifyIconA(00000000,' ||
        fail "/show did not add the icon" || return 1
    stop_resident || return 1
    drv wait-tray 0 5000 >/dev/null || fail "the icon stayed after the close"
}

# Control+Alt+N (Control+Alt+F9 is the X server's own: it switches consoles).
s_hotkey() {
    drv reg-set UseHotKey=1 Modifier_1=1 Modifier_2=2 Modifier_3=0 HotKey=4 Key=78 HotAction=13 ||
        fail "could not store the hot key" || return 1
    start_resident hotkey && started hotkey || return 1
    call_list hotkey 'Shell_NotifyIconA Shell_NotifyIconA RegisterHotKey SetMenuInfo' || return 1
    called hotkey "user32.RegisterHotKey($hex,000bfffe,00000003,0000004e)" || return 1
    # X gives keys to Wine only through a window of it with the X focus; the resident window
    # is hidden, so the driver lends one.
    # Straight to the file: a pipe would hold the line back until the driver ends.
    wine "$build/nfdriver.exe" key-window 30000 </dev/null >"$work/keys.out" &
    local keys=$!
    poll 5000 grep -q '^[0-9]' "$work/keys.out" || { fail "no key window"; return 1; }
    xdotool windowfocus --sync "$(head -1 "$work/keys.out" | tr -d '\r')" key ctrl+alt+n
    drv_raw box "$app_title" >"$work/hotkey.box" || fail "the hot key asked nothing" || return 1
    shot hotkey-question
    drv press "$app_title" 7 >/dev/null || fail "could not answer No" || return 1
    drv release >/dev/null
    wait "$keys"
    same_text hotkey "$shutdown_question" || return 1
    stop_resident || return 1
    call_list hotkey 'Shell_NotifyIconA Shell_NotifyIconA RegisterHotKey SetMenuInfo MessageBoxA Shell_NotifyIconA UnregisterHotKey' ||
        return 1
    calls hotkey | grep -q 'MessageBoxA(.*,00001024)$' || fail "question style" || return 1
    called hotkey "user32.UnregisterHotKey($hex,000bfffe)"
}

# A stored hot key that another program holds: one message at start, then off for good.
s_hotkey_taken() {
    local value id want
    drv reg-set UseHotKey=1 Modifier_1=1 Modifier_2=2 Modifier_3=0 HotKey=4 Key=120 HotAction=13 ||
        fail "could not store the hot key" || return 1
    wine "$build/nfdriver.exe" hold-hotkey 3 120 30000 </dev/null >"$work/holder.out" &
    local holder=$!
    poll 5000 grep -q . "$work/holder.out"
    [ "$(tr -d '\r' <"$work/holder.out")" = held ] ||
        fail "the driver could not take Control+Alt+F9: $(cat "$work/holder.out")" || return 1
    start_resident taken || return 1
    drv_raw box "$app_title" >"$work/taken.box" || fail "no message about the hot key" ||
        return 1
    shot hotkey-taken
    value=$(drv reg-get UseHotKey)
    drv press "$app_title" 1 >/dev/null || fail "could not press OK" || return 1
    started taken || return 1
    [ "$value" = 0 ] || fail "UseHotKey is $value while the message shows" || return 1
    same_text taken 'There is a problem with a HotKey you defined, please define it again.' ||
        return 1
    stop_resident || return 1
    want='Shell_NotifyIconA Shell_NotifyIconA'
    want+=' RegisterHotKey RegisterHotKey RegisterHotKey RegisterHotKey RegisterHotKey RegisterHotKey'
    call_list taken "$want MessageBoxA SetMenuInfo Shell_NotifyIconA" || return 1
    for id in 000bfffe 000bffff 000c0000 000c0001 000c0002 000c0003; do
        called taken "user32.RegisterHotKey($hex,$id,00000003,00000078)" || return 1
    done
    calls taken | grep -q 'MessageBoxA(.*,00000010)$' || fail "message style" || return 1
    # The next start neither registers nor complains.
    start_resident taken-again && started taken-again || return 1
    stop_resident || return 1
    call_list taken-again 'Shell_NotifyIconA Shell_NotifyIconA SetMenuInfo Shell_NotifyIconA' ||
        return 1
    drv release >/dev/null
    wait "$holder"
}

s_exit() {
    # Any handle: the close sequence must store 0. No hot key, to keep the call list short.
    drv reg-set hWnd=1 Confirmation=1 UseHotKey=0 || fail "could not preset" || return 1
    start_resident exit && started exit || return 1
    drv wait-tray 1 5000 >/dev/null || fail "no icon" || return 1
    # "Exit" is the last item: one step up from no selection.
    tray_menu Up Return || return 1
    drv_raw box "$app_title" >"$work/exit.box" || fail "Exit asked nothing" || return 1
    shot exit-question
    drv press "$app_title" 7 >/dev/null || fail "could not answer No" || return 1
    same_text exit 'Do you realy want quit Nightfall ?' || return 1
    # No: the program, its icon and its menu stay.
    [ "$(drv count "$resident_class" nightfall.exe)" = "windows=1 processes=1" ] ||
        fail "No ended the program" || return 1
    tray_menu Up Return || return 1
    drv_raw box "$app_title" >"$work/exit.box" || fail "Exit asked nothing" || return 1
    [ "$(drv tray-icons)" = 1 ] || fail "the icon went after No" || return 1
    drv press "$app_title" 6 >/dev/null || fail "could not answer Yes" || return 1
    wait "$resident"
    local rc=$?
    [ "$rc" -eq 0 ] || fail "exit code $rc after Yes" || return 1
    [ "$(drv reg-get hWnd)" = 0 ] || fail "hWnd is $(drv reg-get hWnd) after Exit" || return 1
    drv wait-tray 0 5000 >/dev/null || fail "the icon stayed after Exit" || return 1
    call_list exit 'Shell_NotifyIconA Shell_NotifyIconA SetMenuInfo TrackPopupMenu PostMessageA MessageBoxA TrackPopupMenu PostMessageA MessageBoxA Shell_NotifyIconA' ||
        return 1
    [ "$(calls exit | grep -c 'MessageBoxA(.*,00000024)$')" = 2 ] || fail "question style" ||
        return 1
    calls exit | tail -1 | grep -q '^shell32\.Shell_NotifyIconA(00000002,' ||
        fail "the icon was not deleted"
}

# The session ends from outside (ExitWindowsEx(EWX_LOGOFF) by the driver). In a prefix of its own.
end_session() {
    start_resident endsession /hide && started endsession || return 1
    drv wait-reg hWnd "$handle" 5000 >/dev/null || fail "hWnd is not the window's handle" ||
        return 1
    local out; out=$(drv end-session 0 10000) || fail "after ExitWindowsEx: $out" || return 1
    wait "$resident"
    drv wait-reg hWnd 0 5000 >/dev/null || fail "hWnd stays after the end of the session" ||
        return 1
    [ "$(drv count "$resident_class" nightfall.exe)" = "windows=0 processes=0" ] ||
        fail "nightfall.exe survived the end of the session" || return 1
    # The close sequence ran: the icon record was deleted.
    call_list endsession 'SetMenuInfo Shell_NotifyIconA' || return 1
    calls endsession | tail -1 | grep -q '^shell32\.Shell_NotifyIconA(00000002,' ||
        fail "no icon removal"
}
s_end_session() { in_own_prefix endsession end_session; }

s_options() {
    local k button dump before value
    drv reg-set Confirmation=1 || fail "could not preset" || return 1
    start_resident options && started options || return 1
    tab_x=(0 $(drv tab-centres))
    open_options || return 1
    [ "$((opt_r - opt_l))x$((opt_b - opt_t))" = 433x285 ] ||
        fail "options window $((opt_r - opt_l))x$((opt_b - opt_t))" || return 1
    [ "$(drv text "$resident_class" -)" = 'Nightfall Options...' ] || fail "title" || return 1
    poll 3000 page_is 1 || fail "the options did not open on General" || return 1
    shot options-1-general
    for k in 2 3 4 5 6 7; do
        # Any mouse button picks a tab: the right one on "Hot Key", the middle one on "Password".
        button=1
        [ "$k" = 4 ] && button=3
        [ "$k" = 5 ] && button=2
        pick_tab "$k" "$button" || return 1
        shot "options-$k-${tab_name[k]}"
    done

    # Batch: the command with a time limit; letters typed into the limit are refused.
    pick_tab 3 || return 1
    toggle 'Button:Run command before taking action' 1 || return 1
    type_into 'Edit#1' 'C:\windows\notepad.exe' 'C:\windows\notepad.exe' || return 1
    toggle 'Button:Wait while command is running' 1 || return 1
    type_into 'Edit#3' 'x12y0' 120 || return 1
    shot options-batch-filled
    # Privacy: "Clear history of Run" alone.
    pick_tab 7 || return 1
    list_checks 00000000 || fail "privacy list $(drv lv-checks "$resident_class") at first" ||
        return 1
    tick_item 3 00010000 || return 1
    shot options-privacy-ticked
    pick_tab 1 || return 1
    toggle 'Button:Confirm operation' 0 || return 1
    click "$resident_class" 'NightfallButton:OK' || return 1
    drv wait-hidden "$resident_class" 3000 || fail "OK left the options open" || return 1
    dump=$(drv reg-dump)
    for value in RunComand=1 'CmdText="C:\windows\notepad.exe"' CmdTimeOut=120 WaitForComand=1 \
        ClearRun=1 DeleteTmpFiles=0 EmptyRecycle=0 ClearResent=0 DelIEFiles=0 DelCookies=0 \
        ClearHistory=0 ClearTypedURLs=0 Confirmation=0; do
        grep -qxF "$value" <<<"$dump" ||
            fail "after OK: expected $value, found '$(grep "^${value%%=*}=" <<<"$dump")'" ||
            return 1
    done

    # Cancel, with the mouse, drops changes on two pages.
    before=$dump
    open_options || return 1
    toggle 'Button:Confirm operation' 1 || return 1
    pick_tab 7 || return 1
    tick_item 0 10010000 || return 1
    click "$resident_class" 'NightfallButton:Cancel' || return 1
    drv wait-hidden "$resident_class" 3000 || fail "Cancel left the options open" || return 1
    [ "$(drv reg-dump)" = "$before" ] || fail "Cancel changed the registry" || return 1
    # Escape too; the list shows the stored choice again.
    open_options || return 1
    pick_tab 7 || return 1
    list_checks 00010000 || fail "privacy list $(drv lv-checks "$resident_class") after Cancel" ||
        return 1
    tick_item 5 00010100 || return 1
    options_keys Escape
    drv wait-hidden "$resident_class" 3000 || fail "Escape left the options open" || return 1
    [ "$(drv reg-dump)" = "$before" ] || fail "Escape changed the registry" || return 1
    # The close glyph (client x 412 to 427, y 5 to 18) cancels as well.
    open_options || return 1
    toggle 'Button:Confirm operation' 1 || return 1
    xdotool mousemove $((opt_l + 419)) $((opt_t + 11)) click 1
    drv wait-hidden "$resident_class" 3000 || fail "the close glyph left the options open" ||
        return 1
    [ "$(drv reg-dump)" = "$before" ] || fail "the close glyph changed the registry" || return 1
    # Enter is OK: only the change made now is stored.
    open_options || return 1
    toggle 'Button:Confirm operation' 1 || return 1
    options_keys Return
    drv wait-hidden "$resident_class" 3000 || fail "Enter left the options open" || return 1
    [ "$(drv reg-dump)" = "$(sed 's/^Confirmation=0$/Confirmation=1/' <<<"$before")" ] ||
        fail "Enter stored: $(diff <(echo "$before") <(drv reg-dump) | tr '\n' ' ')" || return 1
    stop_resident
}

# The custom-drawn OK button: normal (it is the default button: cool inner frame), under the
# pointer (warm inner frame), with the keyboard focus, and held down.
s_button_looks() {
    local outline='0,60,115' warm='255,178,49' cool='140,174,231' ol ot ow oh ox oy
    start_resident looks && started looks || return 1
    open_options || return 1
    xdotool mousemove 100 700
    locate "$resident_class" 'NightfallButton:OK' || return 1
    ol=$l ot=$t ow=$((r - l)) oh=$((b - t)) ox=$cx oy=$cy
    local inner_x=$((ol + 1)) inner_y=$((ot + oh / 2)) frame_x=$((ol + ow / 2))
    poll 3000 pixel_is "$frame_x" "$ot" "$outline" ||
        fail "OK's outline is $(pixel "$frame_x" "$ot"), expected $outline" || return 1
    poll 3000 pixel_is "$inner_x" "$inner_y" "$cool" ||
        fail "normal OK's inner frame is $(pixel "$inner_x" "$inner_y"), expected $cool" ||
        return 1
    crop button-ok-normal "$ol" "$ot" "$ow" "$oh"
    xdotool mousemove "$ox" "$oy"
    poll 3000 pixel_is "$inner_x" "$inner_y" "$warm" ||
        fail "hovered OK's inner frame is $(pixel "$inner_x" "$inner_y"), expected $warm" ||
        return 1
    pixel_is "$frame_x" "$ot" "$outline" || fail "hovered OK lost its outline" || return 1
    crop button-ok-hover "$ol" "$ot" "$ow" "$oh"
    xdotool mousemove 100 700
    poll 3000 pixel_is "$inner_x" "$inner_y" "$cool" || fail "OK stays hovered" || return 1
    # The focus, with Tab: on OK, then on Cancel, which shows the cool frame only then.
    locate "$resident_class" 'NightfallButton:Cancel' || return 1
    local cancel_x=$((l + 1)) cancel_y=$(((t + b) / 2)) cl=$l ct=$t
    pixel_not "$cancel_x" "$cancel_y" "$cool" "$warm" ||
        fail "Cancel shows a frame without the focus" || return 1
    local now prev i
    now=$(drv focus)
    for i in $(seq 20); do
        [ "$now" = 'NightfallButton|OK' ] && break
        prev=$now
        options_keys Tab
        poll 2000 eval '[ "$(drv focus)" != "$prev" ]' || break
        now=$(drv focus)
    done
    [ "$now" = 'NightfallButton|OK' ] || fail "Tab did not reach OK (focus: $now)" || return 1
    poll 3000 pixel_is "$inner_x" "$inner_y" "$cool" || fail "focused OK's frame" || return 1
    crop button-ok-focused "$ol" "$ot" "$ow" "$oh"
    options_keys Tab
    poll 2000 focus_on 'NightfallButton|Cancel' || fail "Tab did not reach Cancel" || return 1
    poll 3000 pixel_is "$cancel_x" "$cancel_y" "$cool" ||
        fail "focused Cancel's inner frame is $(pixel "$cancel_x" "$cancel_y")" || return 1
    crop button-cancel-focused "$cl" "$ct" "$ow" "$oh"
    # Held down: no glow, the outline stays; dragged off and let go there, it does not click.
    xdotool mousemove "$ox" "$oy" mousedown 1
    poll 3000 pixel_not "$inner_x" "$inner_y" "$cool" "$warm" ||
        fail "pressed OK looks like $(pixel "$inner_x" "$inner_y")" || return 1
    pixel_is "$frame_x" "$ot" "$outline" || fail "pressed OK lost its outline" || return 1
    crop button-ok-pressed "$ol" "$ot" "$ow" "$oh"
    xdotool mousemove 100 700 mouseup 1
    poll 3000 pixel_is "$inner_x" "$inner_y" "$cool" || fail "OK stays pressed" || return 1
    drv wait-shown "$resident_class" 100 >/dev/null || fail "releasing off OK clicked it" ||
        return 1
    convert "$shots"/button-ok-{normal,hover,focused,pressed}.png \
        "$shots/button-cancel-focused.png" -bordercolor black -border 2 -append -scale 400% \
        "$shots/button-looks.png"
    options_keys Escape
    drv wait-hidden "$resident_class" 3000 || fail "Escape left the options open" || return 1
    stop_resident
}

s_about() {
    local shown al at ar ab style texts
    start_resident about && started about || return 1
    tray_menu Down Return || return 1
    shown=$(drv wait-shown NightfallDialog 5000) || fail "no About box" || return 1
    read -r _ al at ar ab _ <<<"$shown"
    [ "$((ar - al))x$((ab - at))" = 346x222 ] || fail "About box $((ar - al))x$((ab - at))" ||
        return 1
    [ "$(drv text NightfallDialog -)" = 'About Nightfall' ] || fail "title" || return 1
    style=$(drv exstyle NightfallDialog)
    (((0x$style & 0x8) != 0)) || fail "not topmost (extended style $style)" || return 1
    texts=$(drv texts NightfallDialog)
    grep -qxF 'Static|Nightfall for Windows (all)  v2.03' <<<"$texts" ||
        fail "no product line: $(tr '\n' ' ' <<<"$texts")" || return 1
    shot about
    click NightfallDialog 'NightfallButton:&OK' || return 1
    drv wait-hidden NightfallDialog 3000 || fail "OK did not close the About box" || return 1
    # The tray is free again: the options open.
    open_options || return 1
    options_keys Escape
    drv wait-hidden "$resident_class" 3000 || fail "Escape left the options open" || return 1
    stop_resident
}

# ---- run --------------------------------------------------------------------------------

failed=0 passed=0
scenario() {  # NAME FUNCTION
    local t0; t0=$(now)
    why=
    if "$2"; then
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

t_start=$(now)
export LC_ALL=C  # the byte-exact texts; also keeps Wine's ANSI code page at 1252
nf_display || { echo "FAIL setup: no display"; exit 2; }
make_prefix "e2e-$$" || { echo "FAIL setup: no prefix"; exit 2; }
echo "setup ($(elapsed "$t_start") s)"

scenario "usage box for /?" s_usage
scenario "unrecognised flags /bogus, '/hide ', '  /Force  '" s_unrecognized
scenario "/resetpassword" s_resetpassword
scenario "first start: defaults, Run entry, tray icon and menu" s_first_start
scenario "second resident start ends silently" s_single_instance
scenario "/hide stores hWnd, /show clears it, stale hWnd ignored" s_hide_show
scenario "/hibernate and /lockws reach the system" s_relay_shared
scenario "/standby refused without suspend support" s_standby
scenario "/lockws on Windows 98 without lock password" s_lock9x
scenario "long, non-ASCII and quoted command lines" s_bad_input
scenario "/hide without icon, /show brings it" s_hidden_icon
scenario "hot key asks before the default action" s_hotkey
scenario "hot key held elsewhere: one message, then off" s_hotkey_taken
scenario "Exit asks; No stays, Yes quits" s_exit
scenario "options: tabs, edits, OK, Cancel, Escape, close glyph, Enter" s_options
scenario "custom button: normal, hover, focus, pressed" s_button_looks
scenario "About box from the tray menu" s_about
scenario "/restart ends the session" s_restart
scenario "/fpoweroff forces the power off" s_fpoweroff
scenario "double click asks; No stays, Yes shuts down" s_double_click
scenario "end of session closes the resident program" s_end_session

echo "e2e total $(elapsed "$t_start") s"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
