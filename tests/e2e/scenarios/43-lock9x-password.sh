# shellcheck shell=bash
# In a prefix of its own: it emulates Windows 98 and leaves a lock password behind.
title='/lockws as Windows 98: a full-screen topmost lock that only its password removes'
own_prefix=lock9x-password
# The digest of "lock pw".
lock_digest=19222133324

lock_is_up() { [ "$(drv shown NightfallLock)" = 1 ]; }

run_scenario() {
    relay_also 'user32.SystemParametersInfoA;user32.MessageBeep;user32.SetWindowPos'
    wine reg add 'HKCU\Software\Wine\AppDefaults\nightfall.exe' /v Version /t REG_SZ /d win98 \
        /f </dev/null >/dev/null 2>&1 || fail "could not emulate Windows 98" || return 1
    wine reg add "$options_key" /v Password9x /t REG_SZ /d "$lock_digest" /f </dev/null \
        >/dev/null 2>&1 || fail "could not preset the lock digest" || return 1
    start_nf lockws /lockws 60000
    local shown l t r b xid geometry
    shown=$(drv wait-shown NightfallLock 10000) || fail "no lock screen" || return 1
    read -r _ l t r b xid <<<"$shown"
    geometry=$(xdotool getdisplaygeometry)
    [ "$l $t $r $b" = "0 0 ${geometry% *} ${geometry#* }" ] ||
        fail "the lock covers $l $t $r $b, the screen is $geometry" || return 1
    # WS_EX_TOPMOST.
    (($(printf '%d' "0x$(drv exstyle NightfallLock)") & 0x8)) || fail "not topmost" || return 1
    drv texts NightfallLock | grep -qxF 'Static|Please enter password to unlock this computer' ||
        fail "no unlock label" || return 1
    focus_x "$xid" || fail "no X focus for the lock" || return 1
    poll 3000 focus_on 'Edit|' || fail "the password box has not the focus: $(drv focus)" ||
        return 1
    shot lock9x-locked

    # A wrong password (the right one without its blank): a beep, the lock stays.
    focus_x "$xid" && xdotool type --delay 15 'lockpw' && xdotool key Return
    poll 3000 grep -aq ':Call user32.MessageBeep(' "$work/lockws.trace" || fail "no beep" ||
        return 1
    lock_is_up || fail "a wrong password removed the lock" || return 1
    kill -0 "$nf_pid" 2>/dev/null || fail "the process ended while locked" || return 1
    # Closing is refused.
    drv post NightfallLock 0x10 0 0 >/dev/null || fail "could not post WM_CLOSE" || return 1
    drv post NightfallLock 0x112 0xF060 0 >/dev/null || fail "could not post SC_CLOSE" || return 1
    sleep 0.3
    lock_is_up || fail "the lock closed on request" || return 1
    shot lock9x-wrong

    # The wrong text is selected: typing replaces it.
    focus_x "$xid" && xdotool type --delay 15 'lock pw' && xdotool key Return
    wait "$nf_pid"
    local rc=$?
    [ "$rc" -eq 0 ] || fail "/lockws exit code $rc after the unlock" || return 1
    calls lockws | grep -q 'SystemParametersInfoA(00000061,00000001,' ||
        fail "the screen-saver state was not set" || return 1
    calls lockws | grep -q 'SystemParametersInfoA(00000061,00000000,' ||
        fail "the screen-saver state was not cleared" || return 1
    local order
    order=$(calls lockws | sed -nE 's/^user32\.(SystemParametersInfoA)\(00000061,(0000000[01]),.*/\1 \2/p; s/^user32\.SetWindowPos\([0-9a-f]+,(ffffffff|fffffffe),.*/SetWindowPos \1/p' | tr '\n' ' ')
    [ "$order" = 'SystemParametersInfoA 00000001 SetWindowPos ffffffff SystemParametersInfoA 00000000 SetWindowPos fffffffe ' ] ||
        fail "screen-saver and topmost steps: $order"
}
