# shellcheck shell=bash
# From "C:\Program Files\Nightfall", the tray's "Create Batch File For..." > "Lock WorkStation"
# asks in the save dialog and writes the quoted line, which Wine's cmd then runs: the program
# locks at once. Then a desktop shortcut from the other sub-menu, read back, and the Command
# page's program chooser, looked at and cancelled. In a prefix of its own.
title='batch file from the tray runs its action; both file dialogs'
own_prefix=batchfile
run_scenario() {
    local dir="$WINEPREFIX/drive_c/Program Files/Nightfall" shown xid
    local want=$'"C:\\Program Files\\Nightfall\\nightfall.exe" /lockws\r'
    mkdir -p "$dir" && cp "$build/nightfall.exe" "$build/nfdriver.exe" "$dir/" ||
        fail "could not copy the program" || return 1
    nf_driver='C:\Program Files\Nightfall\nfdriver.exe'
    start_resident batch && started batch || return 1
    # "Create Batch File For..." is the fourth item; its fourth entry is the lock.
    tray_menu Down Down Down Down Right Down Down Down Return || return 1
    shown=$(drv wait-shown '#32770' 5000) || fail "no save dialog" || return 1
    xid=${shown##* }
    sleep 0.5
    shot batch-save-dialog
    focus_x "$xid" && xdotool type --delay 20 'C:\nf.cmd' && xdotool key Return ||
        fail "could not name the file" || return 1
    poll 5000 test -s "$WINEPREFIX/drive_c/nf.cmd" || fail "no batch file" || return 1
    [ "$(cat "$WINEPREFIX/drive_c/nf.cmd")" = "$want" ] ||
        fail "the batch file holds '$(cat "$WINEPREFIX/drive_c/nf.cmd")'" || return 1
    WINEDEBUG=-all,+relay wine cmd /c 'C:\nf.cmd' </dev/null >/dev/null 2>"$work/batchrun.trace"
    called batchrun 'user32.LockWorkStation()' || return 1

    # "Create Shortcut on Desktop for..." > "ShutDown Computer": the link file on the desktop,
    # read back field by field through the shell's link object.
    tray_menu Down Down Down Down Down Right Return || return 1
    local link
    poll 5000 compgen -G "$WINEPREFIX/drive_c/users/*/Desktop/ShutDown.LNK" >/dev/null ||
        fail "no shortcut on the desktop: $(ls "$WINEPREFIX"/drive_c/users/*/Desktop)" || return 1
    link=$(compgen -G "$WINEPREFIX/drive_c/users/*/Desktop/ShutDown.LNK")
    drv read-link "$(winpath "$link")" >"$work/link.txt" || fail "cannot read the shortcut" ||
        return 1
    printf '%s\n' 'target=C:\Program Files\Nightfall\nightfall.exe' 'arguments=/shutdown' \
        'folder=C:\Program Files\Nightfall' 'description=ShutDown Windows' \
        'icon=C:\windows\system32\shell32.dll,27' 'show=1' >"$work/link.want"
    # SW_SHOW is kept in the file as a normal window (1).
    diff -u "$work/link.want" "$work/link.txt" >"$work/link.diff" ||
        fail "the shortcut's fields differ: $(tail -n +3 "$work/link.diff" | tr '\n' ' ')" ||
        return 1

    # The Command page's Browse: the program chooser, cancelled.
    open_options || return 1
    tab_x=(0 $(drv tab-centres))
    pick_tab 3 || return 1
    toggle 'Button:Run command before taking action' 1 || return 1
    click "$resident_class" 'NightfallButton:' || return 1
    shown=$(poll 5000 drv wait-shown '#32770' 200) || fail "no program chooser" || return 1
    sleep 0.5
    shot browse-open-dialog
    focus_x "${shown##* }" && xdotool key Escape || fail "could not cancel" || return 1
    poll 3000 focus_on 'Edit|' || fail "the focus is on $(drv focus), not the file name" ||
        return 1
    stop_resident
}
