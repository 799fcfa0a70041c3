# shellcheck shell=bash
title='Exit asks; No stays, Yes quits'
run_scenario() {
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
