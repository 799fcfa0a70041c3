# shellcheck shell=bash
# A short notice left unanswered presses "Do it" by itself: the action runs without the
# confirmation question, which is on. In a prefix of its own: the session ends.
title='schedule: an unanswered notice runs the action without asking'
own_prefix=schedrun
run_scenario() {
    local boxes
    drv reg-set Confirmation=1 >/dev/null || fail "could not preset" || return 1
    due_minute
    store_schedule 0 ShutDown 0 "$(drv short-date 0)" "$due" 5000 ||
        fail "could not store the schedule" || return 1
    start_resident schedrun && started schedrun || return 1
    drv box "$notice_title" 25000 >/dev/null || fail "no notice in the minute $due" || return 1
    wait "$resident"
    [ $? -ne 124 ] || fail "the session did not end" || return 1
    called schedrun 'user32.ExitWindowsEx(00000001,ffffffff)' || return 1
    # The notice was the only box: no confirmation question.
    boxes=$(calls schedrun | grep -c 'MessageBoxA(')
    [ "$boxes" = 1 ] || fail "boxes: $(calls schedrun | grep MessageBoxA | tr '\n' ' ')" || return 1
    calls schedrun | grep -q "MessageBoxA($hex,[0-9a-f]* \"''ShutDown'' Operation will begin automatically in 00:05 .*\"$notice_title\",00001043)" ||
        fail "notice: $(calls schedrun | grep MessageBoxA)" || return 1
    [ "$(drv reg-get TimedActionEnabled)" = 0 ] || fail "the once-schedule is still armed" || return 1
}
