# shellcheck shell=bash
# Control+Alt+N (Control+Alt+F9 is the X server's own: it switches consoles).
title='hot key asks before the default action'
run_scenario() {
    drv reg-set UseHotKey=1 Modifier_1=1 Modifier_2=2 Modifier_3=0 HotKey=4 Key=78 HotAction=13 ||
        fail "could not store the hot key" || return 1
    start_resident hotkey && started hotkey || return 1
    call_list hotkey 'Shell_NotifyIconA Shell_NotifyIconA RegisterHotKey SetMenuInfo' || return 1
    called hotkey "user32.RegisterHotKey($hex,000bfffe,00000003,0000004e)" || return 1
    # X gives keys to Wine only through a window of it with the X focus; the resident window
    # is hidden, so the driver lends one.
    # Straight to the file: a pipe would hold the line back until the driver ends.
    wine "$build/nfdriver.exe" key-window 30000 </dev/null >"$work/keys.out" &
    local keys=$!
    poll 5000 grep -q '^[0-9]' "$work/keys.out" || { fail "no key window"; return 1; }
    xdotool windowfocus --sync "$(head -1 "$work/keys.out" | tr -d '\r')" key ctrl+alt+n
    drv_raw box "$app_title" >"$work/hotkey.box" || fail "the hot key asked nothing" || return 1
    shot hotkey-question
    drv press "$app_title" 7 >/dev/null || fail "could not answer No" || return 1
    drv release >/dev/null
    wait "$keys"
    same_text hotkey "$shutdown_question" || return 1
    stop_resident || return 1
    call_list hotkey 'Shell_NotifyIconA Shell_NotifyIconA RegisterHotKey SetMenuInfo MessageBoxA Shell_NotifyIconA UnregisterHotKey' ||
        return 1
    calls hotkey | grep -q 'MessageBoxA(.*,00001024)$' || fail "question style" || return 1
    called hotkey "user32.UnregisterHotKey($hex,000bfffe)"
}
