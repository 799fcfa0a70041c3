# shellcheck shell=bash
# The session ends (WM_QUERYENDSESSION, then WM_ENDSESSION with wParam 1, as Windows sends them)
# while the tray menu shows: the process ends and its single-instance mutex with it, so a new copy
# starts. In a prefix of its own.
title='end of session while the tray menu shows ends the program'
own_prefix=endsession-menu
run_scenario() {
    start_resident endmenu && started endmenu || return 1
    tray_menu || return 1
    drv send "$resident_class" 0x11 0 0 5000 >/dev/null ||
        fail "no answer to WM_QUERYENDSESSION" || return 1
    # The program may end while it handles this one: no answer is needed.
    drv send "$resident_class" 0x16 1 0 5000 >/dev/null 2>&1
    poll 5000 eval '[ "$(drv count none nightfall.exe)" = "windows=0 processes=0" ]' ||
        fail "nightfall.exe runs on after the end of the session" || return 1
    wait "$resident"
    start_resident endmenu-again && started endmenu-again ||
        { why="after the end of the session: $why"; return 1; }
    [ "$(drv count "$resident_class" nightfall.exe)" = "windows=1 processes=1" ] ||
        fail "the new copy did not stay" || return 1
    stop_resident
}
