# shellcheck shell=bash
# In a prefix of its own: it emulates Windows 98 and leaves passwords behind.
title='Password page as Windows 98: the options and lock passwords are stored as their digests'
own_prefix=password-page-98
opts_key='Software\Korvane\Nightfall\Options'

# Clicks the page's button CAPTION, types TEXT twice into the dialog TITLE that opens, presses
# Enter, and waits for the success box, which it keeps as NAME.
set_through() {  # NAME CAPTION TITLE TEXT
    click "$resident_class" "NightfallButton:$2" || return 1
    local shown xid
    shown=$(drv wait-shown NightfallDialog 5000) || fail "$2 opened no dialog" || return 1
    xid=${shown##* }
    poll 3000 focus_on 'Edit|' || fail "$2: no box has the focus" || return 1
    shot "$1-dialog"
    focus_x "$xid" && xdotool type --delay 15 "$4" && xdotool key Tab &&
        xdotool type --delay 15 "$4" && xdotool key Return
    drv_raw box "$3" >"$work/$1.box" || fail "$2: no box \"$3\"" || return 1
    drv press "$3" 1 >/dev/null || fail "$2: could not press OK" || return 1
    same_text "$1" 'Password was set successfully. ' || return 1
    drv wait-hidden NightfallDialog 5000 >/dev/null || fail "$2: the dialog stayed"
}

run_scenario() {
    wine reg add 'HKCU\Software\Wine\AppDefaults\nightfall.exe' /v Version /t REG_SZ /d win98 \
        /f </dev/null >/dev/null 2>&1 || fail "could not emulate Windows 98" || return 1
    drv reg-set UseHotKey=0 || fail "could not preset" || return 1
    start_resident page98 && started page98 || return 1
    tab_x=(0 $(drv tab-centres))
    open_options || return 1
    pick_tab 5 || return 1
    drv texts "$resident_class" | grep -qxF 'NightfallButton|Set Lock Password' ||
        fail "no lock password frame on Windows 98" || return 1
    toggle 'Button:Use Password protection' 1 || return 1
    shot password-page-98
    # The options password skips the old box (disabled in set mode): new, then confirmation.
    set_through page-set 'Set Password' 'Set Password' 'Options 1' || return 1
    set_through page-lock 'Set Lock Password' 'Set Password' 'Lock 2' || return 1
    local options lock
    options=$(drv reg-text "$opts_key" Password)
    lock=$(drv reg-text "$opts_key" Password9x)
    # The digests of "Options 1" and "Lock 2".
    [ "$options" = 22412867660 ] || fail "Password is '$options'" || return 1
    [ "$lock" = 3853614778 ] || fail "Password9x is '$lock'" || return 1
    options_keys Return
    drv wait-hidden "$resident_class" 5000 >/dev/null || fail "OK did not close the options" ||
        return 1
    [ "$(drv reg-get UsePassword)" = 1 ] || fail "protection not stored on" || return 1
    drv close "$resident_class" >/dev/null || fail "the program did not close" || return 1
    wait "$resident"
}
