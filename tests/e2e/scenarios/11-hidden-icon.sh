# shellcheck shell=bash
title='/hide without icon, /show brings it'
run_scenario() {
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
