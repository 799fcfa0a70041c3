# shellcheck shell=bash
title='first start: defaults, Run entry, tray icon and menu'
run_scenario() {
    local contact dump value i want=()
    contact=$(drv reg-text "$uninstall_key" Contact)
    [ "$contact" = absent ] || fail "not a first start: Contact is '$contact'" || return 1
    start_resident first && started first || return 1
    dump=$(drv reg-dump)
    want=(StartUp=1 Confirmation=1 ExitOption=0 TimedActionEnabled=0 TimedAction=-1 TimeFormat=1
        ShowNotification=1 HotAction=13)
    for i in $(seq 0 12); do want+=("MenuShow$i=1"); done
    for value in "${want[@]}"; do
        grep -qxF "$value" <<<"$dump" ||
            fail "first run: expected $value, found '$(grep "^${value%%=*}=" <<<"$dump")'" ||
            return 1
    done
    value=$(drv reg-text "$run_key" Nightfall)
    [ "$value" = "$(winpath "$build/nightfall.exe")" ] || fail "Run entry '$value'" || return 1
    [ "$(drv reg-text "$uninstall_key" Contact)" != absent ] || fail "no Contact" || return 1
    drv wait-tray 1 5000 >/dev/null || fail "no icon in the tray" || return 1
    tray_menu || return 1
    shot first-start-menu
    menu_keys Escape
    drv wait-hidden '#32768' 5000 || fail "Escape left the menu open" || return 1
    stop_resident || return 1
    drv wait-tray 0 5000 >/dev/null || fail "the icon stayed after the close" || return 1
    # Icon added, its tip set, the menu given its background once, the menu shown at the
    # pointer on that very menu, and the icon removed at the close.
    call_list first 'Shell_NotifyIconA Shell_NotifyIconA SetMenuInfo TrackPopupMenu PostMessageA Shell_NotifyIconA' ||
        return 1
    local menu; menu=$(calls first | sed -n 's/^user32\.SetMenuInfo(\([0-9a-f]*\),.*/\1/p')
    called first "user32.TrackPopupMenu($menu,00000182,$(printf '%08x,%08x' $menu_x $menu_y),00000000,$hex,00000000)" ||
        return 1
    calls first | sed -n 1p | grep -q '^shell32\.Shell_NotifyIconA(00000000,' &&
        calls first | sed -n 2p | grep -q '^shell32\.Shell_NotifyIconA(00000001,' &&
        calls first | sed -n 6p | grep -q '^shell32\.Shell_NotifyIconA(00000002,' ||
        fail "the icon was not added, updated and deleted: $(calls first | tr '\n' ' ')"
}
