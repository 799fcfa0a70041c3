# shellcheck shell=bash
title='/lockws on Windows 98 without lock password'
run_scenario() {
    local appdefaults='HKCU\Software\Wine\AppDefaults\nightfall.exe' ok=0 stored
    stored=$(drv reg-get Password9x)
    [ "$stored" = absent ] || fail "Password9x is set ($stored) before the test" || return 1
    wine reg add "$appdefaults" /v Version /t REG_SZ /d win98 /f </dev/null >/dev/null 2>&1 ||
        fail "could not emulate Windows 98" || return 1
    box_run lock9x /lockws Nightfall || ok=1
    wine reg delete "$appdefaults" /f </dev/null >/dev/null 2>&1 ||
        { fail "could not end the Windows 98 emulation"; return 1; }
    [ $ok -eq 0 ] || return 1
    same_text lock9x $'Befor you can use \'\'Lock Workstation\'\' action, you must to define\r\nlock password in Options screen --> password tab' ||
        return 1
    only_box_call lock9x 00000030
}
