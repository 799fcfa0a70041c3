# shellcheck shell=bash
title='/resetpassword'
run_scenario() {
    wine reg add "$options_key" /v UsePassword /t REG_DWORD /d 1 /f </dev/null >/dev/null 2>&1 ||
        fail "could not preset UsePassword" || return 1
    start_nf resetpassword /resetpassword
    drv_raw box 'Nightfall for Windows' >"$work/resetpassword.box" ||
        { wait "$nf_pid"; fail "no box \"Nightfall for Windows\""; return 1; }
    shot resetpassword
    local value; value=$(drv reg-get UsePassword)
    drv press 'Nightfall for Windows' 1 >/dev/null || fail "could not press OK" || return 1
    wait "$nf_pid" || fail "nightfall.exe exit code $?" || return 1
    [ "$value" = 0 ] || fail "UsePassword is '$value' while the box shows, expected 0" || return 1
    same_text resetpassword 'Password has been reset.' || return 1
    only_box_call resetpassword 00000000
}
