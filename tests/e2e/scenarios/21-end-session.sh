# shellcheck shell=bash
# The session ends from outside (ExitWindowsEx(EWX_LOGOFF) by the driver). In a prefix of its own.
title='end of session closes the resident program'
own_prefix=endsession
run_scenario() {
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
