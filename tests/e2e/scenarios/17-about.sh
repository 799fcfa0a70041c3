# shellcheck shell=bash
title='About box from the tray menu'
run_scenario() {
    local shown al at ar ab style texts
    start_resident about && started about || return 1
    tray_menu Down Return || return 1
    shown=$(drv wait-shown NightfallDialog 5000) || fail "no About box" || return 1
    read -r _ al at ar ab _ <<<"$shown"
    [ "$((ar - al))x$((ab - at))" = 346x222 ] || fail "About box $((ar - al))x$((ab - at))" ||
        return 1
    [ "$(drv text NightfallDialog -)" = 'About Nightfall' ] || fail "title" || return 1
    style=$(drv exstyle NightfallDialog)
    (((0x$style & 0x8) != 0)) || fail "not topmost (extended style $style)" || return 1
    texts=$(drv texts NightfallDialog)
    grep -qxF 'Static|Nightfall for Windows (all)  v2.03' <<<"$texts" ||
        fail "no product line: $(tr '\n' ' ' <<<"$texts")" || return 1
    shot about
    click NightfallDialog 'NightfallButton:&OK' || return 1
    drv wait-hidden NightfallDialog 3000 || fail "OK did not close the About box" || return 1
    # The tray is free again: the options open.
    open_options || return 1
    options_keys Escape
    drv wait-hidden "$resident_class" 3000 || fail "Escape left the options open" || return 1
    stop_resident
}
