# shellcheck shell=bash
title='schedule: a once-schedule whose day has gone by is stopped at start'
run_scenario() {
    store_schedule 0 ShutDown 0 "$(drv short-date -1)" 12:00 30000 ||
        fail "could not store the schedule" || return 1
    start_resident schedstale && started schedstale || return 1
    [ "$(drv reg-get TimedActionEnabled)" = 0 ] ||
        fail "still armed: TimedActionEnabled $(drv reg-get TimedActionEnabled)" || return 1
    stop_resident
}
