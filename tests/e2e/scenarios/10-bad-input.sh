# shellcheck shell=bash
title='long, non-ASCII and quoted command lines'
run_scenario() {
    local long name arg shown i=0
    long=$(printf '/help /standby %.0s' $(seq 2134))
    long=${long:0:32000}  # ends in "/help"
    [ "$(drv acp)" = 1252 ] || fail "the ANSI code page is $(drv acp), not 1252" || return 1
    for arg in "$long" $'/sh\xfctdown' '"/help" "now"'; do
        name=bad-input-$((++i))
        box_run "$name" "$arg" Nightfall || { why="input $i: $why"; return 1; }
        # The first line names the whole argument, unchanged.
        shown=$(head -c "$((${#arg} + 19))" "$work/$name.box")
        [ "$shown" = "Unrecognized flag: $arg" ] ||
            fail "input $i: first line '$(head -c 60 "$work/$name.box")...'" || return 1
        usage_text "$arg"
        same_text "$name" "$usage" || { why="input $i: $why"; return 1; }
        only_box_call "$name" 00000040 || { why="input $i: $why"; return 1; }
        [ "$(drv count none winedbg.exe)" = "windows=0 processes=0" ] ||
            fail "input $i: the debugger runs (a crash)" || return 1
    done
}
