# shellcheck shell=bash
# In a prefix of its own: the session ends.
title='/fpoweroff forces the power off'
own_prefix=fpoweroff
run_scenario() { traced_action fpoweroff /fpoweroff 'ExitWindowsEx(0000000c,ffffffff)' ended; }
