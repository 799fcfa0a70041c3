# shellcheck shell=bash
# A schedule for the next minute: its notice comes in that minute, with the renamed buttons and a
# text that counts down; Wait stores the time five minutes on.
title='schedule notice: its minute, renamed buttons, countdown, Wait'
run_scenario() {
    local s at first second buttons before after stored
    # Stored near the end of a minute, for the next one: the wait stays short.
    s=$((10#$(date +%S)))
    [ "$s" -ge 45 ] || sleep $((45 - s))
    at=$(date -d '+1 minute' +%H:%M)
    store_schedule 3 'Lock WorkStation' 0 "$(drv short-date 0)" "$at" 30000 ||
        fail "could not store the schedule" || return 1
    start_resident notice && started notice || return 1
    drv box "$notice_title" 40000 >/dev/null || fail "no notice by the minute $at" || return 1
    [ "$(date +%H:%M)" = "$at" ] || fail "the notice came at $(date +%T), not in $at" || return 1
    buttons=$(drv texts '#32770' | grep '^Button|' | tr '\n' ' ')
    [ "$buttons" = 'Button|Abort Button|Do it Button|Wait ' ] || fail "buttons: $buttons" || return 1
    first=$(notice_left)
    shot schedule-notice-1
    sleep 1
    second=$(notice_left)
    shot schedule-notice-2
    [[ $first =~ ^00:[0-9][0-9]$ && $second =~ ^00:[0-9][0-9]$ ]] ||
        fail "times left: '$first', '$second'" || return 1
    [ "$((10#${second#00:}))" -lt "$((10#${first#00:}))" ] ||
        fail "no countdown: '$first' then '$second'" || return 1
    drv_raw box "$notice_title" >"$work/notice.box"
    local left; left=$(head -1 "$work/notice.box" | sed -E 's/.* in ([0-9]+:[0-9]+) .*/\1/')
    same_text notice "''Lock WorkStation'' Operation will begin automatically in $left          "$'\r\n\r\n'"To start operation immediately, click ''Do It''"$'\r\n'"To wait 5 minuts click ''Wait''"$'\r\n'"To abort operation, click ''Abort''" ||
        return 1
    before=$(date -d '+5 minutes' +%H:%M)
    drv press "$notice_title" 7 >/dev/null || fail "could not press Wait" || return 1
    after=$(date -d '+5 minutes' +%H:%M)
    poll 3000 stored_time_is_one_of "$before" "$after" ||
        fail "Wait stored '$(reg_text DownTime)', expected $before" || return 1
    [ "$(drv reg-get TimedActionEnabled)" = 1 ] || fail "Wait disarmed the schedule" || return 1
    stop_resident || return 1
    drv reg-set TimedActionEnabled=0 >/dev/null
}
stored_time_is_one_of() { local t; t=$(reg_text DownTime); [ "$t" = "$1" ] || [ "$t" = "$2" ]; }
