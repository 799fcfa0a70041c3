# shellcheck shell=bash
# A default action chosen with the keyboard in the options' combo box reaches the stored
# ExitOption, the tray menu's default (bold) item and the double click on the icon. Wine does not
# let another process read a menu, so the menu is read from the calls that fill it (relay trace).
# In a prefix of its own: the trace has more calls than the other scenarios compare.
title='default action from the combo box: ExitOption, bold menu item, double click'
own_prefix=defaultaction
run_scenario() {
    # The menu commands of actions 0 (ShutDown) and 4 (Log Off).
    local menu defaults shutdown=0000012c log_off=00000130
    relay_also 'AppendMenuA;SetMenuDefaultItem'
    start_resident default && started default || return 1
    open_options || return 1
    poll 3000 page_is 1 || fail "the options did not open on General" || return 1
    has_text 'ComboBox#1' ShutDown ||
        fail "the default action shows '$(drv text "$resident_class" 'ComboBox#1')'" || return 1
    # The click drops the list down; four steps down from ShutDown is Log Off, Enter takes it.
    click "$resident_class" 'ComboBox#1' || return 1
    drv wait-shown ComboLBox 3000 >/dev/null || fail "the list did not drop down" || return 1
    options_keys Down Down Down Down Return
    poll 3000 has_text 'ComboBox#1' 'Log Off' ||
        fail "the box shows '$(drv text "$resident_class" 'ComboBox#1')' after the keys" || return 1
    shot default-action-chosen
    click "$resident_class" 'NightfallButton:OK' || return 1
    drv wait-hidden "$resident_class" 3000 || fail "OK left the options open" || return 1
    [ "$(drv reg-get ExitOption)" = 4 ] || fail "ExitOption is $(drv reg-get ExitOption)" ||
        return 1
    tray_menu || return 1
    shot default-action-menu
    menu_keys Escape
    drv wait-hidden '#32768' 5000 || fail "Escape left the menu open" || return 1
    # The menu that opened the options had ShutDown as its default item; the one shown last
    # holds Log Off as an item and makes it the default. (The trace has no texts of items: the
    # screenshot shows it bold.)
    menu=$(calls default | sed -n 's/^user32\.SetMenuInfo(\([0-9a-f]*\),.*/\1/p')
    defaults=$(calls default | grep -F "SetMenuDefaultItem($menu," | tr '\n' ' ')
    [ "$defaults" = "user32.SetMenuDefaultItem($menu,$shutdown,00000000) user32.SetMenuDefaultItem($menu,$log_off,00000000) " ] ||
        fail "menu defaults: $defaults" || return 1
    # The calls between the first menu and the second fill the second.
    calls default | awk '/TrackPopupMenu/ { n++ } n == 1' |
        grep -qF "user32.AppendMenuA($menu,00000000,$log_off," ||
        fail "the last menu has no enabled item $log_off" || return 1
    # A double click asks before that action.
    drv post "$resident_class" 0x401 0 0x203 >/dev/null || fail "could not post" || return 1
    drv_raw box "$app_title" >"$work/default.box" || fail "the double click asked nothing" ||
        return 1
    drv press "$app_title" 7 >/dev/null || fail "could not answer No" || return 1
    # The log-off question ends with the user's name.
    local asked; asked=$(cat "$work/default.box")
    [[ $asked == 'Are you sure you wish to close all programs and Log Off '?*' ?' ]] ||
        fail "the double click asked '$asked'" || return 1
    stop_resident
}
