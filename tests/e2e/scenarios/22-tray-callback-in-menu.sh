# shellcheck shell=bash
# A right-button release on the icon while the tray menu shows with a sub-menu open: the menu on
# the screen is left as it is, the program runs on, and its menu opens again afterwards.
title='tray callback while the menu and a sub-menu show'
menus_shown() { [ "$(drv shown '#32768')" = "$1" ]; }
run_scenario() {
    start_resident traycallback && started traycallback || return 1
    # "Create Batch File For...", the fourth item, and its sub-menu.
    tray_menu Down Down Down Down Right || return 1
    poll 3000 menus_shown 2 || fail "the sub-menu did not open ($(drv shown '#32768') menus)" ||
        return 1
    shot tray-callback-submenu
    drv post "$resident_class" 0x401 0 0x205 >/dev/null || fail "could not post the callback" ||
        return 1
    # Nothing is to happen: give the program the time it took to fail before.
    sleep 1
    [ "$(drv count none nightfall.exe)" = "windows=0 processes=1" ] ||
        fail "nightfall.exe ended after the second callback" || return 1
    [ "$(drv count none winedbg.exe)" = "windows=0 processes=0" ] ||
        fail "the debugger runs (a crash)" || return 1
    menus_shown 2 || fail "the menus on the screen changed: $(drv shown '#32768') shown" || return 1
    shot tray-callback-after
    menu_keys Escape Escape
    drv wait-hidden '#32768' 5000 || fail "Escape left the menu open" || return 1
    # The menu opens again, once.
    tray_menu || return 1
    menu_keys Escape
    drv wait-hidden '#32768' 5000 || fail "Escape left the menu open" || return 1
    stop_resident || return 1
    [ "$(calls traycallback | grep -c '\.TrackPopupMenu(')" = 2 ] ||
        fail "menus shown: $(call_names traycallback)"
}
