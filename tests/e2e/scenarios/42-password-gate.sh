# shellcheck shell=bash
# In a prefix of its own: it leaves a password behind.
title='Password protection asks before Options and Exit; /resetpassword lifts it'
own_prefix=password-gate
# The digest of "pw".
gate_digest=959487629

# Opens the prompt with the tray command (KEYS into the menu) and sets prompt_xid.
gate_prompt() {  # KEYS...
    tray_menu "$@" || return 1
    local shown; shown=$(drv wait-shown NightfallDialog 5000) || fail "no password prompt" || return 1
    prompt_xid=${shown##* }
    drv texts NightfallDialog | grep -qxF 'Static|Please type the password' ||
        fail "the prompt has no label" || return 1
    poll 3000 focus_on 'Edit|' || fail "the password box has not the focus: $(drv focus)"
}
# Types TEXT into the prompt and presses Enter; without TEXT, presses Escape.
gate_answer() {  # [TEXT]
    focus_x "$prompt_xid" || return 1
    if [ $# -eq 0 ]; then xdotool key Escape; else xdotool type --delay 15 "$1" && xdotool key Return; fi
}
# The prompt is answered so; "Wrong password" must follow and nothing open.
gate_refused() {  # NAME [TEXT]
    local name=$1
    shift
    gate_answer "$@"
    drv_raw box "$app_title" >"$work/$name.box" || fail "$name: no refusal" || return 1
    shot "$name"
    drv press "$app_title" 1 >/dev/null || fail "$name: could not press OK" || return 1
    same_text "$name" 'Wrong password' || return 1
    calls gate | grep -q 'MessageBoxA(.*"Wrong password".*,00000010)$' ||
        fail "$name: not an error box" || return 1
    [ "$(drv shown "$resident_class")" = 0 ] || fail "$name: the options opened" || return 1
    [ "$(drv count "$resident_class" nightfall.exe)" = "windows=1 processes=1" ] ||
        fail "$name: the program ended"
}

run_scenario() {
    drv reg-set UsePassword=1 Confirmation=0 UseHotKey=0 || fail "could not preset" || return 1
    wine reg add "$options_key" /v Password /t REG_SZ /d "$gate_digest" /f </dev/null \
        >/dev/null 2>&1 || fail "could not preset the digest" || return 1
    start_resident gate && started gate || return 1
    drv wait-tray 1 5000 >/dev/null || fail "no icon" || return 1

    # "Options...": a wrong password (letter case counts), then Cancel (Escape).
    local options=(Down Down Down Down Down Down Return)
    gate_prompt "${options[@]}" || return 1
    shot password-prompt
    gate_refused gate-wrong PW || return 1
    gate_prompt "${options[@]}" || return 1
    gate_refused gate-cancel || return 1
    # "E&xit" asks too: a wrong password keeps the program.
    gate_prompt Up Return || return 1
    gate_refused gate-exit p || return 1

    # The right one opens the options.
    gate_prompt "${options[@]}" || return 1
    gate_answer pw
    local shown
    shown=$(drv wait-shown "$resident_class" 5000) || fail "the right password opened nothing" ||
        return 1
    opt_xid=${shown##* }
    options_keys Escape
    drv wait-hidden "$resident_class" 5000 >/dev/null || fail "the options stayed" || return 1

    # Another process resets the protection: the next command asks nothing.
    run_reset() {
        start_nf gate-reset /resetpassword
        drv_raw box "$app_title" >"$work/gate-reset.box" || fail "no reset box" || return 1
        drv press "$app_title" 1 >/dev/null || fail "could not press OK" || return 1
        wait "$nf_pid"
    }
    run_reset || return 1
    same_text gate-reset 'Password has been reset.' || return 1
    tray_menu "${options[@]}" || return 1
    drv wait-shown "$resident_class" 5000 >/dev/null || fail "Options asked after the reset" ||
        return 1
    [ "$(drv shown NightfallDialog)" = 0 ] || fail "a prompt showed after the reset" || return 1
    shot gate-after-reset
    drv close "$resident_class" >/dev/null || fail "the program did not close" || return 1
    wait "$resident"
}
