# shellcheck shell=bash
# In a prefix of its own: the session ends.
title='/restart ends the session'
own_prefix=restart
run_scenario() { traced_action restart /restart 'ExitWindowsEx(00000002,ffffffff)' ended; }
