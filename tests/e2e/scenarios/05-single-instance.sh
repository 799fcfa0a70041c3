# shellcheck shell=bash
title='second resident start ends silently'
run_scenario() {
    start_nf resident '' 30000
    local resident=$nf_pid counts rc
    drv wait-class "$resident_class" >/dev/null || fail "no resident window" || return 1
    run_nf second '' 10000 || fail "second start: exit code $?" || return 1
    counts=$(drv count "$resident_class" nightfall.exe)
    [ "$counts" = "windows=1 processes=1" ] || fail "after a second start: $counts" || return 1
    traced second || return 1
    [ -z "$(call_names second)" ] || fail "second start called: $(call_names second)" || return 1
    drv close "$resident_class" >/dev/null
    wait "$resident"
    rc=$?
    [ "$rc" -eq 0 ] || fail "resident exit code $rc"
}
