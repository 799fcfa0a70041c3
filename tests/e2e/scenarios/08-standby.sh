# shellcheck shell=bash
title='/standby refused without suspend support'
run_scenario() {
    box_run standby /standby Nightfall || return 1
    same_text standby "Your system dosn't support Suspend/Standby mode" || return 1
    only_box_call standby 00000030
}
