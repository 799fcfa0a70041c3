# shellcheck shell=bash
# In a prefix of its own: its relay trace also shows the aborts.
title='remote dialog: computers added, Run Now, countdown, Abort, Save & Close'
own_prefix=remote
dialog=NightfallDialog
machines='Software\Korvane\Nightfall\Remote\Machines'
remote_texts() { drv texts "$dialog"; }
# The dialog on top shows a control "CLASS|TEXT".
dialog_has() { remote_texts | grep -qxF "$1"; }
# Clicks into the computer box of "Add Computer", types NAME and waits until Apply is usable.
type_computer() {  # NAME
    click "$dialog" 'Edit#1' || return 1
    xdotool type --delay 15 "$1"
    poll 3000 dialog_has "Edit|$1" || fail "the computer box holds no '$1'"
}
run_scenario() {
    local appdefaults='HKCU\Software\Wine\AppDefaults\nightfall.exe' shown text requests aborts
    local rl rt rr rb al at ar ab
    wine reg add "$appdefaults" /v Version /t REG_SZ /d winxp /f </dev/null >/dev/null 2>&1 ||
        fail "could not emulate Windows XP" || return 1
    relay_also 'advapi32.AbortSystemShutdownA'
    # The relay trace shows the abort's argument as a bare pointer; advapi's own trace names it.
    nf_debug_extra=trace+advapi
    start_resident remote && started remote || return 1
    nf_debug_extra=
    # "Remote ShutDown...": eight steps down.
    tray_menu Down Down Down Down Down Down Down Down Return || return 1
    shown=$(drv wait-shown "$dialog" 5000) || fail "the remote dialog did not open" || return 1
    [ "$(drv text "$dialog" -)" = 'Remote ShutDown' ] || fail "title" || return 1
    poll 3000 dialog_has 'Static|Remote ShutDown is available for NT/2000/XP machines only' ||
        fail "no notice: $(remote_texts | tr '\n' ' ')" || return 1
    # Every custom button is found by its caption.
    for text in 'Add...' Remove 'Browse...' 'Run Now' 'Save && Close' Cancel 'Abort ShutDown'; do
        dialog_has "NightfallButton|$text" || fail "no button '$text'" || return 1
    done
    shot remote-open

    # Dragged by its background away from the middle of the screen, so that "Add Computer",
    # which opens in the middle of its owner, shows where it opens.
    read -r _ rl rt rr rb _ <<<"$shown"
    xdotool mousemove $((rl + 200)) $((rt + 40)) mousedown 1 \
        mousemove $((rl + 180)) $((rt + 60)) mousemove $((rl + 100)) $((rt + 100)) mouseup 1
    rl=$((rl - 100)) rt=$((rt + 60)) rr=$((rr - 100)) rb=$((rb + 60))
    poll 3000 eval '[ "$(drv wait-shown "$dialog" 100 | cut -d" " -f2,3)" = "$rl $rt" ]' ||
        fail "the dialog was not dragged: $(drv wait-shown "$dialog" 100)" || return 1

    # Two computers typed into "Add Computer": Apply keeps it open, OK closes it.
    click "$dialog" 'NightfallButton:Add...' || return 1
    poll 5000 dialog_has 'Static|Computer Name' || fail "Add Computer did not open" || return 1
    [ "$(drv text "$dialog" -)" = 'Add Computer' ] || fail "Add Computer's title" || return 1
    read -r _ al at ar ab _ <<<"$(drv wait-shown "$dialog" 100)"
    [ "$(((al + ar) / 2)) $(((at + ab) / 2))" = "$(((rl + rr) / 2)) $(((rt + rb) / 2))" ] ||
        fail "Add Computer at $al $at $ar $ab, its owner at $rl $rt $rr $rb" || return 1
    type_computer PC01 || return 1
    shot remote-add
    click "$dialog" 'NightfallButton:Apply' || return 1
    poll 3000 dialog_has 'Edit|' || fail "Apply did not clear the box" || return 1
    type_computer PC02 || return 1
    click "$dialog" 'NightfallButton:OK' || return 1
    poll 5000 dialog_has 'Static|Remote ShutDown is available for NT/2000/XP machines only' ||
        fail "Add Computer did not close" || return 1

    # The warning box opens with the warning ticked and takes digits only.
    click "$dialog" 'Button:Warn users of the action' || return 1
    click "$dialog" 'Edit#1' || return 1
    xdotool key End BackSpace BackSpace
    xdotool type --delay 15 'x4y5'
    poll 3000 dialog_has 'Edit|45' ||
        fail "the warning box holds '$(drv text "$dialog" 'Edit#1')'" || return 1
    # The comment, then Run Now: one request per computer with the warning time.
    click "$dialog" 'Edit#2' || return 1
    xdotool type --delay 15 'Maintenance'
    poll 3000 dialog_has 'Edit|Maintenance' || fail "the comment was not typed" || return 1
    click "$dialog" 'NightfallButton:Run Now' || return 1
    text=$(drv box "$app_title" 10000) || fail "no box after Run Now" || return 1
    [ "$text" = 'Remote ShutDown was completed successfully' ] || fail "Run Now said: $text" ||
        return 1
    requests=$(calls remote | grep -a 'InitiateSystemShutdownA(' |
        sed -E 's/\(([0-9a-f]+ )/(/; s/,[0-9a-f]+ "/,"/')
    [ "$requests" = 'advapi32.InitiateSystemShutdownA("PC01","Maintenance",0000002d,00000000,00000000)
advapi32.InitiateSystemShutdownA("PC02","Maintenance",0000002d,00000000,00000000)' ] ||
        fail "requests: $requests" || return 1
    drv press "$app_title" 1 >/dev/null || fail "could not press OK" || return 1
    poll 5000 eval 'remote_texts | grep -qE "^NightfallButton\|Abort ShutDown - [0-9]+$"' ||
        fail "no countdown on the Abort button: $(remote_texts | tr '\n' ' ')" || return 1
    shot remote-countdown

    # Abort asks every computer, says so, and the countdown ends.
    click "$dialog" 'NightfallButton#7' || return 1
    text=$(drv box "$app_title" 10000) || fail "no box after Abort" || return 1
    [ "$text" = 'Remote ShutDown aborted' ] || fail "Abort said: $text" || return 1
    drv press "$app_title" 1 >/dev/null || fail "could not press OK" || return 1
    aborts=$(grep -a ':trace:advapi:AbortSystemShutdownA ' "$work/remote.trace" |
        sed -E 's/^.*AbortSystemShutdownA [a-z]* *//; s/ \(harmless\)$//')
    [ "$(calls remote | grep -ac 'AbortSystemShutdownA(')" = 2 ] && [ "$aborts" = '"PC01"
"PC02"' ] || fail "aborts: $(tr '\n' ' ' <<<"$aborts")" || return 1
    poll 3000 dialog_has 'NightfallButton|Abort ShutDown' ||
        fail "the countdown did not end after Abort" || return 1

    # The keyboard in "Add Computer": Enter is OK, which refuses a name already listed in any
    # case and stays open; Escape cancels.
    click "$dialog" 'NightfallButton:Add...' || return 1
    poll 5000 dialog_has 'Static|Computer Name' || fail "Add Computer did not open" || return 1
    type_computer pc01 || return 1
    xdotool key Return
    text=$(drv box "$app_title" 10000) || fail "no box after Enter" || return 1
    [ "$text" = "Computer name 'pc01' is already added." ] || fail "Enter said: $text" ||
        return 1
    drv press "$app_title" 1 >/dev/null || fail "could not press OK" || return 1
    poll 3000 dialog_has 'Static|Computer Name' || fail "OK closed Add Computer" || return 1
    xdotool key Escape
    poll 5000 dialog_has 'Static|Remote ShutDown is available for NT/2000/XP machines only' ||
        fail "Escape did not close Add Computer" || return 1

    # Save & Close writes the list whole and the comment.
    click "$dialog" 'NightfallButton:Save && Close' || return 1
    drv wait-hidden "$dialog" 3000 || fail "Save & Close left the dialog open" || return 1
    for text in PC01 PC02; do
        [ "$(drv reg-text "$machines" "$text")" = "$text" ] || fail "$text was not stored" ||
            return 1
    done
    [ "$(wine reg query "HKLM\\$machines" </dev/null 2>/dev/null | grep -c REG_SZ)" = 2 ] ||
        fail "the list holds more than its two computers" || return 1
    [ "$(drv reg-text 'Software\Korvane\Nightfall\Remote' Comments)" = Maintenance ] ||
        fail "the comment was not stored" || return 1
    for text in 'WarningTime REG_DWORD 0x2d' 'Warn REG_DWORD 0x1' 'Action REG_DWORD 0x0'; do
        wine reg query 'HKLM\Software\Korvane\Nightfall\Remote' </dev/null 2>/dev/null |
            tr -d '\r' | sed -E 's/^ +//; s/ +/ /g' | grep -qxF "$text" ||
            fail "not stored: $text" || return 1
    done
    stop_resident
}
