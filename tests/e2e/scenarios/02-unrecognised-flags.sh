# shellcheck shell=bash
title="unrecognised flags /bogus, '/hide ', '  /Force  '"
run_scenario() {
    local pair name arg shown i=0
    # argument as typed | how the box names it
    for pair in '/bogus|/bogus' '/hide |/hide' '  /Force  |/Force'; do
        arg=${pair%%|*} shown=${pair#*|} name=unrecognized-$((++i))
        box_run "$name" "$arg" Nightfall || { why="'$arg': $why"; return 1; }
        usage_text "$shown"
        same_text "$name" "$usage" || { why="'$arg': $why"; return 1; }
        only_box_call "$name" 00000040 || { why="'$arg': $why"; return 1; }
    done
}
