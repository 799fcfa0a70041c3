# shellcheck shell=bash
title='/hibernate and /lockws reach the system'
run_scenario() {
    traced_action hibernate /hibernate 'SetSystemPowerState(00000000,00000000)' || return 1
    traced_action lockws /lockws 'LockWorkStation()'
}
