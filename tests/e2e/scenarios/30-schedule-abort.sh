# shellcheck shell=bash
# Abort on the notice of a daily forced shutdown: nothing is called (not even the forced request
# that confirmation off allows) and the schedule moves to tomorrow. In a prefix of its own, in
# case the action ran after all.
title='schedule: Abort of a daily forced shutdown calls nothing, moves to tomorrow'
own_prefix=schedabort
run_scenario() {
    local names
    drv reg-set Confirmation=0 >/dev/null || fail "could not preset" || return 1
    due_minute
    store_schedule 7 'Force ShutDown' 1 "$(drv short-date 0)" "$due" 30000 ||
        fail "could not store the schedule" || return 1
    start_resident schedabort && started schedabort || return 1
    drv box "$notice_title" 25000 >/dev/null || fail "no notice in the minute $due" || return 1
    drv press "$notice_title" 2 >/dev/null || fail "could not press Abort" || return 1
    poll 3000 stored_date_is "$(drv short-date 1)" ||
        fail "DownDate '$(reg_text DownDate)', expected $(drv short-date 1)" || return 1
    [ "$(reg_text DownTime)" = "$due" ] || fail "DownTime '$(reg_text DownTime)'" || return 1
    [ "$(drv reg-get TimedActionEnabled)" = 1 ] || fail "Abort disarmed a daily schedule" ||
        return 1
    # A second look in the same minute brings no second notice.
    sleep 1
    [ "$(drv shown '#32770')" = 0 ] || fail "a notice is up again" || return 1
    stop_resident || return 1
    names=$(call_names schedabort)
    ! grep -qE 'InitiateSystemShutdownA|ExitWindowsEx|AdjustTokenPrivileges' <<<"$names" ||
        fail "called: $names" || return 1
}
stored_date_is() { [ "$(reg_text DownDate)" = "$1" ]; }
