# shellcheck shell=bash
title='/hide stores hWnd, /show clears it, stale hWnd ignored'
run_scenario() {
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
