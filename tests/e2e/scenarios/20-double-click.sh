# shellcheck shell=bash
# A double click on the icon asks before the default action (ShutDown): No leaves everything,
# Yes ends the session. In a prefix of its own.
title='double click asks; No stays, Yes shuts down'
own_prefix=dblclick
run_scenario() {
    start_resident dblclick && started dblclick || return 1
    drv post "$resident_class" 0x401 0 0x203 >/dev/null || fail "could not post" || return 1
    drv_raw box "$app_title" >"$work/dblclick.box" || fail "no question" || return 1
    shot double-click-question
    drv press "$app_title" 7 >/dev/null || fail "could not answer No" || return 1
    same_text dblclick "$shutdown_question" || return 1
    # Asked again, the program has finished with the No: nothing happened in between.
    drv post "$resident_class" 0x401 0 0x203 >/dev/null || fail "could not post" || return 1
    drv_raw box "$app_title" >"$work/dblclick.box" || fail "no second question" || return 1
    call_list dblclick 'Shell_NotifyIconA Shell_NotifyIconA SetMenuInfo MessageBoxA MessageBoxA' ||
        { why="after No: $why"; return 1; }
    drv press "$app_title" 6 >/dev/null || fail "could not answer Yes" || return 1
    wait "$resident"
    [ $? -ne 124 ] || fail "the session did not end" || return 1
    local want='Shell_NotifyIconA Shell_NotifyIconA SetMenuInfo MessageBoxA MessageBoxA'
    want+=' OpenProcessToken LookupPrivilegeValueA AdjustTokenPrivileges ExitWindowsEx'
    # The session end may close the window first, which removes the icon.
    call_list dblclick "$want" || call_list dblclick "$want Shell_NotifyIconA" || return 1
    [ "$(calls dblclick | grep -c "MessageBoxA(00000000,[0-9a-f]* \"$shutdown_question\",[0-9a-f]* \"$app_title\",00001024)")" = 2 ] ||
        fail "questions: $(calls dblclick | grep MessageBoxA | tr '\n' ' ')" || return 1
    called dblclick 'user32.ExitWindowsEx(00000001,ffffffff)'
}
