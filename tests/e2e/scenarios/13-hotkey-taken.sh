# shellcheck shell=bash
# A stored hot key that another program holds: one message at start, then off for good.
title='hot key held elsewhere: one message, then off'
run_scenario() {
    local value id want
    drv reg-set UseHotKey=1 Modifier_1=1 Modifier_2=2 Modifier_3=0 HotKey=4 Key=120 HotAction=13 ||
        fail "could not store the hot key" || return 1
    wine "$build/nfdriver.exe" hold-hotkey 3 120 30000 </dev/null >"$work/holder.out" &
    local holder=$!
    poll 5000 grep -q . "$work/holder.out"
    [ "$(tr -d '\r' <"$work/holder.out")" = held ] ||
        fail "the driver could not take Control+Alt+F9: $(cat "$work/holder.out")" || return 1
    start_resident taken || return 1
    drv_raw box "$app_title" >"$work/taken.box" || fail "no message about the hot key" ||
        return 1
    shot hotkey-taken
    value=$(drv reg-get UseHotKey)
    drv press "$app_title" 1 >/dev/null || fail "could not press OK" || return 1
    started taken || return 1
    [ "$value" = 0 ] || fail "UseHotKey is $value while the message shows" || return 1
    same_text taken 'There is a problem with a HotKey you defined, please define it again.' ||
        return 1
    stop_resident || return 1
    want='Shell_NotifyIconA Shell_NotifyIconA'
    want+=' RegisterHotKey RegisterHotKey RegisterHotKey RegisterHotKey RegisterHotKey RegisterHotKey'
    call_list taken "$want MessageBoxA SetMenuInfo Shell_NotifyIconA" || return 1
    for id in 000bfffe 000bffff 000c0000 000c0001 000c0002 000c0003; do
        called taken "user32.RegisterHotKey($hex,$id,00000003,00000078)" || return 1
    done
    calls taken | grep -q 'MessageBoxA(.*,00000010)$' || fail "message style" || return 1
    # The next start neither registers nor complains.
    start_resident taken-again && started taken-again || return 1
    stop_resident || return 1
    call_list taken-again 'Shell_NotifyIconA Shell_NotifyIconA SetMenuInfo Shell_NotifyIconA' ||
        return 1
    drv release >/dev/null
    wait "$holder"
}
