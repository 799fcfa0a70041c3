# shellcheck shell=bash
# In a prefix of its own: the program asks the system for a restart.
title='idle: pointer moves hold it off, then a forced restart after a minute without input (XP)'
own_prefix=idle
run_scenario() {
    local appdefaults='HKCU\Software\Wine\AppDefaults\nightfall.exe' i quiet request
    wine reg add "$appdefaults" /v Version /t REG_SZ /d winxp /f </dev/null >/dev/null 2>&1 ||
        fail "could not emulate Windows XP" || return 1
    drv reg-set UseActivity=1 ActionActivity=8 ActivityTime=60 || fail "could not preset" ||
        return 1
    xdotool mousemove 400 400
    # As start_resident, with room for more than two minutes of idling before the driver ends it.
    start_nf idle '' 240000
    resident=$nf_pid
    drv wait-class "$resident_class" 10000 >/dev/null || fail "idle: no resident window" ||
        return 1
    started idle || return 1
    # A one-pixel move every 8 seconds for longer than the idle time: nothing fires.
    for i in 1 2 3 4 5 6 7 8 9; do
        sleep 8
        xdotool mousemove $((400 + i % 2)) 400
    done
    ! grep -aq ':Call advapi32.InitiateSystemShutdownA(' "$work/idle.trace" ||
        fail "the request came while the pointer moved" || return 1
    # Then no input: the request comes about a minute later, not before.
    quiet=$(now)
    poll 75000 grep -aq ':Call advapi32.InitiateSystemShutdownA(' "$work/idle.trace" ||
        fail "no shutdown request after the idle time" || return 1
    [ "$(($(now) - quiet))" -ge 57000 ] ||
        fail "the request came after $(elapsed "$quiet") s, before the idle time" || return 1
    shot idle-fired
    # The local computer, no message, no warning time, applications forced closed, restart.
    request=$(calls idle | grep -a 'InitiateSystemShutdownA(' | head -1)
    grep -qE 'InitiateSystemShutdownA\(00000000,[0-9a-f]+ "",00000000,00000001,00000001\)$' \
        <<<"$request" || fail "request: $request" || return 1
    ! calls idle | grep -aq 'ExitWindowsEx(' || fail "ExitWindowsEx was called too" || return 1
    stop_resident
}
