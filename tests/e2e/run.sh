#!/usr/bin/env bash
# End-to-end scenarios of nightfall.exe's command line and resident start, under Wine.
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
source "$root/scripts/wine-env.sh"

shots=$here/screenshots
mkdir -p "$shots"
work=$(mktemp -d "${TMPDIR:-/tmp}/nf-e2e.XXXXXX")
prefixes=()

# Only the calls that show what the program did; everything else stays out of the trace.
relay_include='OpenProcessToken;LookupPrivilegeValueA;AdjustTokenPrivileges;ExitWindowsEx;'
relay_include+='LockWorkStation;SetSystemPowerState;InitiateSystemShutdownA;MessageBoxA;PostMessageA'
options_key='HKLM\Software\Korvane\Nightfall\Options'
resident_class=NightfallResidentWindow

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

# Ends the session, so in a prefix of its own.
session_end() {  # NAME SWITCH CALL
    local shared=$WINEPREFIX ok=0
    make_prefix "e2e-$1-$$" || { WINEPREFIX=$shared; fail "no prefix"; return 1; }
    traced_action "$1" "$2" "$3" ended || ok=1
    wineserver -k >/dev/null 2>&1
    rm -rf "$WINEPREFIX"
    export WINEPREFIX=$shared
    return $ok
}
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
        drv end-all nightfall.exe >/dev/null  # leave the shared prefix clean for the next one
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
scenario "second resident start ends silently" s_single_instance
scenario "/hide stores hWnd, /show clears it, stale hWnd ignored" s_hide_show
scenario "/hibernate and /lockws reach the system" s_relay_shared
scenario "/standby refused without suspend support" s_standby
scenario "/lockws on Windows 98 without lock password" s_lock9x
scenario "long, non-ASCII and quoted command lines" s_bad_input
scenario "/restart ends the session" s_restart
scenario "/fpoweroff forces the power off" s_fpoweroff

echo "e2e total $(elapsed "$t_start") s"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
