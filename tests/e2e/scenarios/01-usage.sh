# shellcheck shell=bash
title='usage box for /?'
run_scenario() {
    box_run usage '/?' Nightfall || return 1
    usage_text ''
    same_text usage "$usage" || return 1
    only_box_call usage 00000040
}
