# shellcheck shell=bash
# Started first from "C:\Program Files\Nightfall", the program writes its Run entry quoted, so
# Windows does not try "C:\Program.exe" at logon; a later start leaves the entry as it is.
# In a prefix of its own: a first start.
title='Run entry quoted for a path with blanks, kept by a later start'
own_prefix=runentry
run_scenario() {
    local dir="$WINEPREFIX/drive_c/Program Files/Nightfall" value
    local want='"C:\Program Files\Nightfall\nightfall.exe"'
    local write='RegSetValueExA([0-9a-f]*,[0-9a-f]* "Nightfall",'
    mkdir -p "$dir" && cp "$build/nightfall.exe" "$build/nfdriver.exe" "$dir/" ||
        fail "could not copy the program" || return 1
    nf_driver='C:\Program Files\Nightfall\nfdriver.exe'
    relay_also RegSetValueExA
    start_resident runentry && started runentry || return 1
    value=$(drv reg-text "$run_key" Nightfall)
    [ "$value" = "$want" ] || fail "the first start wrote '$value', expected '$want'" || return 1
    calls runentry | grep -q "$write" || fail "the trace shows no write of the Run entry" ||
        return 1
    stop_resident || return 1
    start_resident runentry-again && started runentry-again || return 1
    stop_resident || return 1
    value=$(drv reg-text "$run_key" Nightfall)
    [ "$value" = "$want" ] || fail "after a later start the entry is '$value'" || return 1
    ! calls runentry-again | grep -q "$write" || fail "a later start wrote the entry again"
}
