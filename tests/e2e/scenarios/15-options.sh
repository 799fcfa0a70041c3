# shellcheck shell=bash
title='options: tabs, edits, OK, Cancel, Escape, close glyph, Enter'
run_scenario() {
    local k button dump before value
    drv reg-set Confirmation=1 || fail "could not preset" || return 1
    start_resident options && started options || return 1
    tab_x=(0 $(drv tab-centres))
    open_options || return 1
    [ "$((opt_r - opt_l))x$((opt_b - opt_t))" = 433x285 ] ||
        fail "options window $((opt_r - opt_l))x$((opt_b - opt_t))" || return 1
    [ "$(drv text "$resident_class" -)" = 'Nightfall Options...' ] || fail "title" || return 1
    poll 3000 page_is 1 || fail "the options did not open on General" || return 1
    shot options-1-general
    for k in 2 3 4 5 6 7; do
        # Any mouse button picks a tab: the right one on "Hot Key", the middle one on "Password".
        button=1
        [ "$k" = 4 ] && button=3
        [ "$k" = 5 ] && button=2
        pick_tab "$k" "$button" || return 1
        shot "options-$k-${tab_name[k]}"
    done

    # Batch: the command with a time limit; letters typed into the limit are refused.
    pick_tab 3 || return 1
    toggle 'Button:Run command before taking action' 1 || return 1
    type_into 'Edit#1' 'C:\windows\notepad.exe' 'C:\windows\notepad.exe' || return 1
    toggle 'Button:Wait while command is running' 1 || return 1
    type_into 'Edit#3' 'x12y0' 120 || return 1
    shot options-batch-filled
    # Privacy: "Clear history of Run" alone.
    pick_tab 7 || return 1
    list_checks 00000000 || fail "privacy list $(drv lv-checks "$resident_class") at first" ||
        return 1
    tick_item 3 00010000 || return 1
    shot options-privacy-ticked
    pick_tab 1 || return 1
    toggle 'Button:Confirm operation' 0 || return 1
    click "$resident_class" 'NightfallButton:OK' || return 1
    drv wait-hidden "$resident_class" 3000 || fail "OK left the options open" || return 1
    dump=$(drv reg-dump)
    for value in RunComand=1 'CmdText="C:\windows\notepad.exe"' CmdTimeOut=120 WaitForComand=1 \
        ClearRun=1 DeleteTmpFiles=0 EmptyRecycle=0 ClearResent=0 DelIEFiles=0 DelCookies=0 \
        ClearHistory=0 ClearTypedURLs=0 Confirmation=0; do
        grep -qxF "$value" <<<"$dump" ||
            fail "after OK: expected $value, found '$(grep "^${value%%=*}=" <<<"$dump")'" ||
            return 1
    done

    # Cancel, with the mouse, drops changes on two pages.
    before=$dump
    open_options || return 1
    toggle 'Button:Confirm operation' 1 || return 1
    pick_tab 7 || return 1
    tick_item 0 10010000 || return 1
    click "$resident_class" 'NightfallButton:Cancel' || return 1
    drv wait-hidden "$resident_class" 3000 || fail "Cancel left the options open" || return 1
    [ "$(drv reg-dump)" = "$before" ] || fail "Cancel changed the registry" || return 1
    # Escape too; the list shows the stored choice again.
    open_options || return 1
    pick_tab 7 || return 1
    list_checks 00010000 || fail "privacy list $(drv lv-checks "$resident_class") after Cancel" ||
        return 1
    tick_item 5 00010100 || return 1
    options_keys Escape
    drv wait-hidden "$resident_class" 3000 || fail "Escape left the options open" || return 1
    [ "$(drv reg-dump)" = "$before" ] || fail "Escape changed the registry" || return 1
    # The close glyph (client x 412 to 427, y 5 to 18) cancels as well.
    open_options || return 1
    toggle 'Button:Confirm operation' 1 || return 1
    xdotool mousemove $((opt_l + 419)) $((opt_t + 11)) click 1
    drv wait-hidden "$resident_class" 3000 || fail "the close glyph left the options open" ||
        return 1
    [ "$(drv reg-dump)" = "$before" ] || fail "the close glyph changed the registry" || return 1
    # Enter is OK: only the change made now is stored.
    open_options || return 1
    toggle 'Button:Confirm operation' 1 || return 1
    options_keys Return
    drv wait-hidden "$resident_class" 3000 || fail "Enter left the options open" || return 1
    [ "$(drv reg-dump)" = "$(sed 's/^Confirmation=0$/Confirmation=1/' <<<"$before")" ] ||
        fail "Enter stored: $(diff <(echo "$before") <(drv reg-dump) | tr '\n' ' ')" || return 1
    stop_resident
}
