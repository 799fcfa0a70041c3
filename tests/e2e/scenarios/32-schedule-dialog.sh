# shellcheck shell=bash
title='schedule dialog: armed from clicks and typing, with its status line'
run_scenario() {
    local shown dl dt dr db dxid texts today
    start_resident scheddlg && started scheddlg || return 1
    # "Scheduled ShutDown...": the item after "Options...".
    tray_menu Down Down Down Down Down Down Down Return || return 1
    shown=$(drv wait-shown NightfallDialog 5000) || fail "no schedule dialog" || return 1
    read -r _ dl dt dr db dxid <<<"$shown"
    [ "$(drv text NightfallDialog -)" = 'Timed ShutDown' ] || fail "title" || return 1
    texts=$(drv texts NightfallDialog)
    grep -qxF 'Static|Timed ShutDown service is currently disabled' <<<"$texts" ||
        fail "status line: $(tr '\n' ' ' <<<"$texts")" || return 1
    shot schedule-dialog-new
    # Hours typed in two keys move on to the minutes, and those on to OK.
    click NightfallDialog 'Edit#1' || return 1
    xdotool type --delay 40 23
    poll 3000 minutes_have_focus ||
        fail "focus: '$(drv focus)', hours '$(drv text NightfallDialog 'Edit#1')'" || return 1
    xdotool type --delay 40 45
    poll 3000 dialog_text 'Edit#2' 45 || fail "minutes hold '$(drv text NightfallDialog 'Edit#2')'" ||
        return 1
    click NightfallDialog 'Button:daily' || return 1
    poll 3000 dialog_checked 'Button:daily' 1 || fail "daily was not selected" || return 1
    click NightfallDialog 'NightfallButton:OK' || return 1
    drv wait-hidden NightfallDialog 3000 || fail "OK left the dialog open" || return 1
    poll 3000 reg_number_is TimedActionEnabled 1 || fail "not armed" || return 1
    [ "$(drv reg-text 'Software\Korvane\Nightfall\Options' DownTime)" = 23:45 ] ||
        fail "DownTime $(drv reg-text 'Software\Korvane\Nightfall\Options' DownTime)" || return 1
    [ "$(drv reg-get Frequency)" = 1 ] || fail "Frequency $(drv reg-get Frequency)" || return 1
    # Saved before 23:45 it is due today, after it tomorrow.
    if [ "$(date +%H%M)" -le 2345 ]; then today=$(drv short-date 0); else today=$(drv short-date 1); fi
    [ "$(drv reg-text 'Software\Korvane\Nightfall\Options' DownDate)" = "$today" ] ||
        fail "DownDate $(drv reg-text 'Software\Korvane\Nightfall\Options' DownDate), expected $today" ||
        return 1
    # Opened again it shows the schedule; Escape cancels.
    tray_menu Down Down Down Down Down Down Down Return || return 1
    shown=$(drv wait-shown NightfallDialog 5000) || fail "no schedule dialog again" || return 1
    read -r _ dl dt dr db dxid <<<"$shown"
    poll 3000 status_line_is "Next Timed ShutDown on $today at 23:45" ||
        fail "status line: $(drv texts NightfallDialog | tr '\n' ' ')" || return 1
    shot schedule-dialog-armed
    # The 12-hour form: 23 becomes 11 with PM beside it; Escape then keeps what is stored.
    click NightfallDialog 'Button:12' || return 1
    poll 3000 dialog_text 'Edit#1' 11 || fail "hours '$(drv text NightfallDialog 'Edit#1')' in 12-hour form" ||
        return 1
    drv texts NightfallDialog | grep -qxF 'ComboBox|PM' ||
        fail "no PM beside: $(drv texts NightfallDialog | grep ComboBox | tr '\n' ' ')" || return 1
    shot schedule-dialog-12-hour
    focus_x "$dxid" && xdotool key Escape
    drv wait-hidden NightfallDialog 3000 || fail "Escape left the dialog open" || return 1
    [ "$(drv reg-get TimedActionEnabled)" = 1 ] || fail "Cancel disarmed the schedule" || return 1
    stop_resident || return 1
    # The scenarios after this one run without a schedule.
    drv reg-set TimedActionEnabled=0 >/dev/null
}
dialog_text() { [ "$(drv text NightfallDialog "$1")" = "$2" ]; }
dialog_checked() { [ "$(drv checked NightfallDialog "$1")" = "$2" ]; }
reg_number_is() { [ "$(drv reg-get "$1")" = "$2" ]; }
status_line_is() { drv texts NightfallDialog | grep -qxF "Static|$1"; }
# The hours hold 23 and the focus is in the minutes (which still hold 00).
minutes_have_focus() {
    [ "$(drv text NightfallDialog 'Edit#1')" = 23 ] && [ "$(drv focus)" = 'Edit|00' ]
}
