# shellcheck shell=bash
# In a prefix of its own: it leaves options behind.
title='Set Login Information: the system refuses, the dialog stays; OK without login is refused'
own_prefix=autologin-dialog
refused=$'The authenticating User/Password is filed.\r\nIts possible that you typed an incorrect User name or Password \r\nand Auto-Login process will fail. Please retype User name and Password again.'

run_scenario() {
    drv reg-set UseHotKey=0 || fail "could not preset" || return 1
    start_resident login && started login || return 1
    open_options || return 1
    toggle 'Button:Auto-login After Restart' 1 || return 1
    click "$resident_class" 'NightfallButton:Set Login Information...' || return 1
    local shown xid user
    shown=$(drv wait-shown NightfallDialog 5000) || fail "no login dialog" || return 1
    xid=${shown##* }
    drv texts NightfallDialog | grep -qxF 'Static|Please type user name and password for auto-login' ||
        fail "no label" || return 1
    user=$(drv text NightfallDialog 'Edit#1')
    [ -n "$user" ] || fail "the user name box starts empty" || return 1
    poll 3000 focus_on 'Edit|' || fail "no box has the focus" || return 1
    focus_x "$xid" && xdotool type --delay 15 'not it'
    # Unmasked, the box shows the text.
    click NightfallDialog 'Button:Mask Password Field' || return 1
    sleep 0.3
    shot autologin-dialog
    focus_x "$xid" && xdotool key Return
    drv_raw box 'Error Authenticating User/Password' >"$work/login.box" ||
        fail "no refusal box" || return 1
    shot autologin-refused
    drv press 'Error Authenticating User/Password' 1 >/dev/null || fail "could not press OK" ||
        return 1
    same_text login "$refused" || return 1
    [ "$(drv shown NightfallDialog)" = 1 ] || fail "the dialog closed" || return 1
    poll 3000 focus_on 'Edit|not it' || fail "the password box lost the focus: $(drv focus)" || return 1
    focus_x "$xid" && xdotool key Escape
    drv wait-hidden NightfallDialog 5000 >/dev/null || fail "Escape kept the dialog" || return 1

    # No login information: OK is refused and nothing is stored.
    options_keys Return
    drv_raw box "$app_title" >"$work/login-ok.box" || fail "OK was not refused" || return 1
    drv press "$app_title" 1 >/dev/null || fail "could not press OK" || return 1
    same_text login-ok 'Please set the login information' || return 1
    [ "$(drv reg-get AutoLogin)" = absent ] || fail "AutoLogin was stored" || return 1
    options_keys Escape
    drv wait-hidden "$resident_class" 5000 >/dev/null || fail "the options stayed" || return 1
    stop_resident
}
