# shellcheck shell=bash
# In a prefix of its own: it emulates Windows 98 and leaves a lock password behind.
title='Lock WorkStation from the resident program as Windows 98: the lock over a running program'
own_prefix=lock9x-resident
# The digest of "lock pw".
lock_digest=19222133324

run_scenario() {
    wine reg add 'HKCU\Software\Wine\AppDefaults\nightfall.exe' /v Version /t REG_SZ /d win98 \
        /f </dev/null >/dev/null 2>&1 || fail "could not emulate Windows 98" || return 1
    wine reg add "$options_key" /v Password9x /t REG_SZ /d "$lock_digest" /f </dev/null \
        >/dev/null 2>&1 || fail "could not preset the lock digest" || return 1
    # Installed: the first start's defaults would replace the values below.
    wine reg add "HKLM\\$uninstall_key" /v Contact /t REG_SZ /d 'Korvane Nightfall support' /f \
        </dev/null >/dev/null 2>&1 || fail "could not preset the marker" || return 1
    drv reg-set ExitOption=3 Confirmation=0 UseHotKey=0 || fail "could not preset" || return 1
    start_resident lockres && started lockres || return 1
    # The default action, Lock WorkStation, by a double click on the icon.
    drv post "$resident_class" 0x401 0 0x203 >/dev/null || fail "could not double-click" ||
        return 1
    local shown xid
    shown=$(drv wait-shown NightfallLock 10000) || fail "no lock screen" || return 1
    xid=${shown##* }
    focus_x "$xid" || fail "no X focus for the lock" || return 1
    poll 3000 focus_on 'Edit|' || fail "the password box has not the focus" || return 1
    # A second request while locked only brings the same lock forward.
    drv post "$resident_class" 0x401 0 0x203 >/dev/null || fail "could not double-click" ||
        return 1
    sleep 0.3
    [ "$(drv shown NightfallLock)" = 1 ] || fail "a second lock showed" || return 1
    # Enter reaches the lock through the resident program's message loop.
    focus_x "$xid" && xdotool type --delay 15 'wrong' && xdotool key Return
    sleep 0.3
    [ "$(drv shown NightfallLock)" = 1 ] || fail "a wrong password removed the lock" || return 1
    focus_x "$xid" && xdotool type --delay 15 'lock pw' && xdotool key Return
    drv wait-hidden NightfallLock 5000 >/dev/null || fail "the right password kept the lock" ||
        return 1
    [ "$(drv count "$resident_class" nightfall.exe)" = "windows=1 processes=1" ] ||
        fail "the program did not stay" || return 1
    calls lockres | grep -q 'LockWorkStation' && { fail "the system lock was called"; return 1; }
    stop_resident
}
