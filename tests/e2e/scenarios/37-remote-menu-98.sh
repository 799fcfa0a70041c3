# shellcheck shell=bash
# In a prefix of its own: its relay trace also shows how the menu is filled.
title='Remote ShutDown... is greyed on Windows 98'
own_prefix=remote98
run_scenario() {
    local appdefaults='HKCU\Software\Wine\AppDefaults\nightfall.exe' item
    wine reg add "$appdefaults" /v Version /t REG_SZ /d win98 /f </dev/null >/dev/null 2>&1 ||
        fail "could not emulate Windows 98" || return 1
    relay_also 'user32.AppendMenuA'
    start_resident remote98 && started remote98 || return 1
    tray_menu || return 1
    shot remote-menu-98
    # Command 6 is "Remote ShutDown..." (the trace shows its caption as a bare pointer):
    # appended with MF_GRAYED.
    item=$(calls remote98 | grep -aE 'AppendMenuA\([0-9a-f]+,[0-9a-f]+,00000006,' | head -1)
    grep -qE 'AppendMenuA\([0-9a-f]+,00000001,00000006,[0-9a-f]+\)$' <<<"$item" ||
        fail "menu item: $item" || return 1
    menu_keys Escape
    stop_resident
}
