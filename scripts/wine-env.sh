# Sourced by the scripts that run Windows programs under Wine. Gives each run its own HOME,
# a template 32-bit prefix made once, cheap copies of it, and a display.
#   nf_wine_template          make the template prefix when missing
#   nf_wine_prefix NAME       copy the template to $NF_WINE_DIR/NAME, point WINEPREFIX at it,
#                             start its server
#   nf_display                use $DISPLAY, or start Xvfb on a free display
#   nf_wine_stop              end the current prefix's server
#   nf_wine_cleanup PREFIX... end the jobs still running, the prefixes' servers and their folders,
#                             and the Xvfb that nf_display started (for a runner's EXIT trap)
NF_ROOT=${NF_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
NF_WINE_DIR=${NF_WINE_DIR:-$NF_ROOT/build/wine}
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export HOME=$NF_WINE_DIR/home
mkdir -p "$HOME"

_nf_lock() { exec {_nf_lock_fd}>"$NF_WINE_DIR/.lock"; flock "$_nf_lock_fd"; }
_nf_unlock() { flock -u "$_nf_lock_fd"; exec {_nf_lock_fd}>&-; }

nf_wine_template() {
    mkdir -p "$NF_WINE_DIR"
    _nf_lock
    if [ ! -f "$NF_WINE_DIR/template/.ready" ]; then
        rm -rf "$NF_WINE_DIR/template"
        (
            export WINEPREFIX=$NF_WINE_DIR/template
            wineserver -p </dev/null >/dev/null 2>&1
            wine wineboot -i </dev/null >/dev/null 2>&1
            # No window manager: hides and destroys of visible windows would wait 2 s each.
            wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
                </dev/null >/dev/null 2>&1
            wineserver -w
            # Fonts the program's dialogs ask for (Tahoma, MS Sans Serif).
            cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon \
                "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
            # The profile links Desktop and Documents to $HOME: make them real folders.
            for d in "$WINEPREFIX"/drive_c/users/*/; do
                for link in Desktop Documents Downloads Music Pictures Videos; do
                    if [ -L "$d$link" ]; then rm -f "$d$link"; mkdir -p "$d$link"; fi
                done
            done
        ) || { _nf_unlock; echo "wine: could not make the template prefix" >&2; return 1; }
        touch "$NF_WINE_DIR/template/.ready"
    fi
    _nf_unlock
}

nf_wine_prefix() {
    nf_wine_template || return 1
    export WINEPREFIX=$NF_WINE_DIR/$1
    rm -rf "$WINEPREFIX"
    cp -a "$NF_WINE_DIR/template" "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1
    wine wineboot </dev/null >/dev/null 2>&1
}

nf_wine_stop() {
    [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1
    return 0
}

nf_wine_cleanup() {
    # Each step may find what it ends gone already (a job that finished, a server that stopped,
    # an Xvfb ended with the jobs): none of that is a failure of the run being cleaned up after.
    set +e
    local pid prefix
    for pid in $(jobs -p); do kill "$pid" 2>/dev/null; done  # a driver still waiting
    for prefix in "$@"; do
        [ -d "$prefix" ] || continue
        WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1
        rm -rf "$prefix"
    done
    [ -n "${NF_XVFB_PID:-}" ] && kill "$NF_XVFB_PID" 2>/dev/null
    return 0
}

nf_display() {
    if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
    local n
    for n in $(seq 90 140); do
        [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
        Xvfb :$n -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
        NF_XVFB_PID=$!
        export DISPLAY=:$n
        for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
    done
    echo "could not start Xvfb" >&2
    return 1
}
