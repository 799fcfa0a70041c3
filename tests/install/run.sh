#!/usr/bin/env bash
# Installs, upgrades and uninstalls the release build under Wine, each group of scenarios in a
# fresh prefix, silently and through the installer's pages on a virtual display.
#   tests/install/run.sh [RELEASE_DIR]     (default build/release, made by scripts/package.sh)
# Prints one PASS/FAIL line per scenario, the installer's size and the times of a silent install
# and uninstall, and exits non-zero when any failed. Screenshots of every page of the installer
# and the uninstaller go to tests/install/screenshots/.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
release=$(cd "${1:-$root/build/release}" && pwd) || exit 2
for tool in makensis unzip import i686-w64-mingw32-g++; do
    command -v "$tool" >/dev/null || { echo "FAIL setup: $tool is missing" >&2; exit 2; }
done
shopt -s nullglob
setups=("$release"/nightfall-setup-*.exe)
shopt -u nullglob
[ ${#setups[@]} -eq 1 ] || { echo "FAIL setup: not one installer in $release" >&2; exit 2; }
setup=${setups[0]}
version=${setup##*/nightfall-setup-}
version=${version%.exe}
zip32=$release/nightfall-$version-win32.zip
[ -f "$zip32" ] || { echo "FAIL setup: $zip32 is missing" >&2; exit 2; }
source "$root/scripts/wine-env.sh"

shots=$here/screenshots
mkdir -p "$shots"
work=$(mktemp -d "${TMPDIR:-/tmp}/nf-install.XXXXXX")
prefixes=()

options_key='Software\Korvane\Nightfall\Options'
settings_key='Software\Korvane\Nightfall'
run_key='SOFTWARE\Microsoft\Windows\CurrentVersion\Run'
uninstall_key='SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Nightfall'
winlogon_key='SOFTWARE\Microsoft\Windows NT\CurrentVersion\Winlogon'
resident_class=NightfallResidentWindow
marker='Korvane Nightfall support'
win_dir='C:\Program Files\Nightfall'
win_exe="$win_dir\\nightfall.exe"
# The Run entry: the path quoted, since it holds a blank.
run_entry="\"$win_exe\""
setup_title='Nightfall for Windows Setup'
uninstall_title='Nightfall for Windows Uninstall'

cleanup() {
    nf_wine_cleanup "${prefixes[@]}"
    if [ "${failed:-0}" -eq 0 ]; then rm -rf "$work"; else echo "logs kept in $work"; fi
}
trap cleanup EXIT

now() { date +%s%3N; }  # milliseconds
seconds() { local ms=$1; printf '%d.%02d' $((ms / 1000)) $((ms % 1000 / 10)); }

# The driver of this folder, built when missing or older than its source.
driver=$root/build/install/setupdriver.exe
if [ ! -f "$driver" ] || [ "$here/setupdriver.cpp" -nt "$driver" ]; then
    mkdir -p "$(dirname "$driver")"
    i686-w64-mingw32-g++ -std=c++20 -O2 -Wall -Wextra -Werror -static -s -o "$driver" \
        "$here/setupdriver.cpp" || { echo "FAIL setup: the driver does not build"; exit 2; }
fi
drv() { wine "$driver" "$@" </dev/null | tr -d '\r'; return "${PIPESTATUS[0]}"; }

# The program the installer carries, and a newer build of it: the same installer script around a
# program whose bytes differ, under a higher version.
unzip -p "$zip32" nightfall.exe >"$work/nightfall.exe"
cp "$work/nightfall.exe" "$work/nightfall-new.exe"
printf 'a newer build' >>"$work/nightfall-new.exe"
new_version=$version.1
(cd "$root/installer" && makensis -V1 -DVERSION="$new_version" -DFILEVERSION=0.0.0.1 \
    -DPROGRAM="$work/nightfall-new.exe" -DOUTFILE="$work/nightfall-setup-new.exe" nightfall.nsi) ||
    { echo "FAIL setup: the newer installer does not build"; exit 2; }

why=
fail() { why=$*; return 1; }

# New prefix NAME; sets WINEPREFIX and the host paths of the installed files.
make_prefix() {
    nf_wine_prefix "$1" || return 1
    prefixes+=("$WINEPREFIX")
    inst_dir="$WINEPREFIX/drive_c/Program Files/Nightfall"
    shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Nightfall.lnk"
}

# The registry value must read VALUE ("absent" for none).
expect_reg() {  # KEY NAME VALUE
    local got; got=$(drv reg "$1" "$2")
    [ "$got" = "$3" ] || fail "$2 is '$got', expected '$3'"
}
expect_key() {  # KEY present|absent
    local got; got=$(drv key "$1")
    [ "$got" = "$2" ] || fail "key $1 is $got, expected $2"
}

# A silent install of INSTALLER (a host path); its time in ms goes to $took.
silent_install() {
    local t0; t0=$(now)
    wine "$1" /S </dev/null >"$work/install.log" 2>&1
    local rc=$?
    took=$(($(now) - t0))
    [ "$rc" -eq 0 ] || fail "$(basename "$1") /S exit code $rc"
}

# The uninstaller as the system runs it, from QuietUninstallString, waited for with the copy it
# works from; its time in ms goes to $took.
silent_uninstall() {
    local quiet t0 rc
    quiet=$(drv reg "$uninstall_key" QuietUninstallString)
    [ "$quiet" = "\"$win_dir\\uninstall.exe\" /S" ] || fail "QuietUninstallString is '$quiet'" || return 1
    t0=$(now)
    rc=$(drv run-all 30000 "$quiet") || fail "the uninstaller did not end" || return 1
    took=$(($(now) - t0))
    [ "$rc" = 0 ] || fail "uninstaller exit code $rc"
}

# Starts the installed program as a user would, and waits for its resident window.
start_installed() {
    wine "$win_exe" </dev/null >"$work/program.log" 2>&1 &
    drv wait-class "$resident_class" 10000 >/dev/null || fail "no resident window after start"
}

# The installer's window, cropped from the screen.
shot() {  # NAME TITLE
    local x y w h
    read -r x y w h < <(drv rect "$2") || fail "no window '$2' to screenshot" || return 1
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$shots/$1.png"
}

# Waits for the page whose heading is TEXT, screenshots it as NAME.
page() {  # TITLE TEXT NAME
    drv wait-text "$1" "$2" 10000 || fail "no page '$2'" || return 1
    shot "$3" "$1"
}

# ---- scenarios ----------------------------------------------------------------------------

# Silent install into a fresh prefix: files, shortcut, every Uninstall value; nothing of the
# program's own settings; the program is not started.
s_silent_install() {
    make_prefix "install-main-$$" || fail "no prefix" || return 1
    silent_install "$setup" || return 1
    install_ms=$took
    cmp -s "$work/nightfall.exe" "$inst_dir/nightfall.exe" || fail "nightfall.exe not installed" ||
        return 1
    [ -f "$inst_dir/uninstall.exe" ] || fail "no uninstall.exe" || return 1
    [ -f "$shortcut" ] || fail "no Start-menu shortcut" || return 1
    grep -qaF "$win_exe" "$shortcut" || fail "the shortcut does not lead to $win_exe" || return 1
    local size_kb=$(( ($(stat -c %s "$inst_dir/nightfall.exe") + $(stat -c %s "$inst_dir/uninstall.exe")) / 1024 ))
    local pair
    for pair in "DisplayName|Nightfall for Windows" "DisplayVersion|$version" "Publisher|Korvane" \
        "DisplayIcon|$win_exe" "InstallLocation|$win_dir" \
        "UninstallString|\"$win_dir\\uninstall.exe\"" \
        "QuietUninstallString|\"$win_dir\\uninstall.exe\" /S" \
        "NoModify|1" "NoRepair|1" "EstimatedSize|$size_kb" "Contact|absent"; do
        expect_reg "$uninstall_key" "${pair%%|*}" "${pair#*|}" || return 1
    done
    expect_key "$settings_key" absent || return 1
    expect_reg "$run_key" Nightfall absent || return 1
    local count; count=$(drv processes nightfall.exe)
    [ "$count" = 0 ] || fail "a silent install started the program ($count running)"
}

# The installed program starts from its path and writes its first-run defaults and the marker.
s_first_start() {
    start_installed || return 1
    drv wait-reg "$uninstall_key" Contact "$marker" 5000 || fail "no install marker" || return 1
    expect_reg "$run_key" Nightfall "$run_entry" || return 1
    expect_reg "$options_key" StartUp 1 || return 1
    expect_reg "$options_key" ExitOption 0 || return 1
    # The installer's values are still there beside the marker.
    expect_reg "$uninstall_key" DisplayVersion "$version"
}

# A newer build installed silently while the program runs: it is closed, its file replaced, a
# changed setting kept, and it runs again.
s_upgrade() {
    drv set-number "$options_key" ExitOption 4 || fail "could not change ExitOption" || return 1
    local before; before=$(drv wait-class "$resident_class" 1000)
    silent_install "$work/nightfall-setup-new.exe" || return 1
    cmp -s "$work/nightfall-new.exe" "$inst_dir/nightfall.exe" || fail "nightfall.exe not replaced" ||
        return 1
    local after; after=$(drv wait-class "$resident_class" 10000) || fail "not started again" || return 1
    [ "$after" != "$before" ] || fail "the old window $before is still there" || return 1
    local count; count=$(drv processes nightfall.exe)
    [ "$count" = 1 ] || fail "$count copies run after the upgrade" || return 1
    expect_reg "$options_key" ExitOption 4 || return 1
    expect_reg "$uninstall_key" Contact "$marker" || return 1
    expect_reg "$uninstall_key" DisplayVersion "$new_version"
}

# A copy running without a tray icon is started again without one ("/hide"): it keeps its window
# handle as "hWnd" only then.
s_upgrade_hidden() {
    drv close "$resident_class" 5000 || fail "could not close the program" || return 1
    wine "$win_exe" /hide </dev/null >"$work/program-hidden.log" 2>&1 &
    local before; before=$(drv wait-class "$resident_class" 10000) || fail "no hidden start" || return 1
    drv wait-reg "$options_key" hWnd "$((16#$before))" 5000 || fail "no hWnd of the hidden copy" ||
        return 1
    silent_install "$setup" || return 1
    cmp -s "$work/nightfall.exe" "$inst_dir/nightfall.exe" || fail "nightfall.exe not replaced" ||
        return 1
    local after; after=$(drv wait-class "$resident_class" 10000) || fail "not started again" || return 1
    [ "$after" != "$before" ] || fail "the old window $before is still there" || return 1
    drv wait-reg "$options_key" hWnd "$((16#$after))" 5000 || fail "started again with its tray icon"
}

# A silent uninstall ends the program and leaves nothing of it; the system's logon values, with
# no automatic logon armed, stay as they are.
s_silent_uninstall() {
    drv set-text "$winlogon_key" DefaultUserName owner &&
        drv set-text "$winlogon_key" AutoAdminLogon 0 || fail "could not plant Winlogon values" ||
        return 1
    silent_uninstall || return 1
    uninstall_ms=$took
    drv wait-gone "$resident_class" 1000 || fail "the resident window stays" || return 1
    local count; count=$(drv processes nightfall.exe)
    [ "$count" = 0 ] || fail "$count copies still run" || return 1
    [ ! -e "$inst_dir" ] || fail "left: $(ls "$inst_dir" | tr '\n' ' ')" || return 1
    [ ! -e "$shortcut" ] || fail "the shortcut stays" || return 1
    expect_reg "$run_key" Nightfall absent || return 1
    expect_key "$uninstall_key" absent || return 1
    expect_key "$settings_key" absent || return 1
    expect_key 'Software\Korvane' absent || return 1
    expect_reg "$winlogon_key" DefaultUserName owner || return 1
    expect_reg "$winlogon_key" AutoAdminLogon 0
}

# A running copy that does not close: a silent install gives up without a box and with an error
# code, and leaves the installed file and version as they were.
s_will_not_close() {
    make_prefix "install-logon-$$" || fail "no prefix" || return 1
    silent_install "$setup" || return 1
    wine "$driver" stubborn "$resident_class" 30000 </dev/null >"$work/stubborn.out" 2>&1 &
    local holder=$! t0
    drv wait-class "$resident_class" 5000 >/dev/null || fail "no stubborn window" || return 1
    t0=$(now)
    wine "$work/nightfall-setup-new.exe" /S </dev/null >"$work/install.log" 2>&1
    local rc=$? ms=$(($(now) - t0))
    kill "$holder" 2>/dev/null
    wait "$holder" 2>/dev/null
    drv wait-gone "$resident_class" 5000 || fail "the stubborn window stays" || return 1
    [ "$rc" -ne 0 ] || fail "exit code 0 over a copy that did not close" || return 1
    [ "$ms" -lt 20000 ] || fail "gave up only after $ms ms" || return 1
    cmp -s "$work/nightfall.exe" "$inst_dir/nightfall.exe" || fail "nightfall.exe was changed" ||
        return 1
    expect_reg "$uninstall_key" DisplayVersion "$version"
}

# An automatic logon armed by the program: the uninstaller puts back the saved Winlogon values
# and deletes the one with nothing saved, so the program's password does not stay.
s_armed_autologon() {
    drv set-number "$options_key" AutoLogin 1 &&
        drv set-number "$options_key" Restarted 1 &&
        drv set-text "$options_key" OrigDefaultUserName owner &&
        drv set-text "$options_key" OrigAutoAdminLogon 0 &&
        drv set-text "$winlogon_key" DefaultUserName nightfall-user &&
        drv set-text "$winlogon_key" DefaultPassword 'fake secret' &&
        drv set-text "$winlogon_key" AutoAdminLogon 1 || fail "could not plant the values" || return 1
    silent_uninstall || return 1
    expect_reg "$winlogon_key" DefaultUserName owner || return 1
    expect_reg "$winlogon_key" AutoAdminLogon 0 || return 1
    expect_reg "$winlogon_key" DefaultPassword absent || return 1
    expect_key "$settings_key" absent
}

# Every page of the installer and the uninstaller, as a user steps through them: the finish
# page's box starts the program, and the uninstaller closes it.
s_pages() {
    make_prefix "install-pages-$$" || fail "no prefix" || return 1
    wine "$setup" </dev/null >"$work/pages-setup.log" 2>&1 &
    page "$setup_title" "Welcome to Nightfall for Windows Setup" setup-1-welcome || return 1
    drv click "$setup_title" 1 || fail "no Next" || return 1
    page "$setup_title" "Choose Install Location" setup-2-location || return 1
    drv click "$setup_title" 1 || fail "no Install" || return 1
    page "$setup_title" "Installation Complete" setup-3-installed || return 1
    drv click "$setup_title" 1 || fail "no Next after installing" || return 1
    page "$setup_title" "Completing Nightfall for Windows Setup" setup-4-finish || return 1
    local box; box=$(drv checked "$setup_title" "Start Nightfall")
    [ "$box" = 1 ] || fail "'Start Nightfall' is '$box', expected ticked" || return 1
    drv click "$setup_title" 1 || fail "no Finish" || return 1
    drv wait-class "$resident_class" 10000 >/dev/null || fail "Finish did not start it" || return 1
    drv wait-reg "$run_key" Nightfall "$run_entry" 5000 || fail "not started from $win_exe" || return 1

    # Again over the running copy: it is closed and started again, so the last page does not
    # offer to start it.
    local before; before=$(drv wait-class "$resident_class" 1000)
    wine "$work/nightfall-setup-new.exe" </dev/null >"$work/pages-upgrade.log" 2>&1 &
    drv wait-text "$setup_title" "Welcome to Nightfall for Windows Setup" 10000 || fail "no welcome" ||
        return 1
    drv click "$setup_title" 1 && drv wait-text "$setup_title" "Choose Install Location" 10000 &&
        drv click "$setup_title" 1 && drv wait-text "$setup_title" "Installation Complete" 10000 &&
        drv click "$setup_title" 1 || fail "could not step to the last page" || return 1
    page "$setup_title" "Completing Nightfall for Windows Setup" setup-5-finish-upgrade || return 1
    drv wait-text "$setup_title" "Nightfall for Windows has been installed on your computer, and \
Nightfall runs again."$'\r\n\r\n'"Click Finish to close Setup." 1000 || return 1
    box=$(drv checked "$setup_title" "Start Nightfall")
    [ "$box" = hidden ] || fail "'Start Nightfall' is '$box' after restarting the program" || return 1
    local after; after=$(drv wait-class "$resident_class" 10000) || fail "not started again" || return 1
    [ "$after" != "$before" ] || fail "the old window $before is still there" || return 1
    cmp -s "$work/nightfall-new.exe" "$inst_dir/nightfall.exe" || fail "nightfall.exe not replaced" ||
        return 1
    drv click "$setup_title" 1 || fail "no Finish" || return 1
    drv wait-gone '#32770' 5000 || fail "the installer stays open" || return 1

    # The uninstaller works from a copy of itself, and the started copy returns at once.
    wine "$inst_dir/uninstall.exe" </dev/null >"$work/pages-uninstall.log" 2>&1
    page "$uninstall_title" "Uninstall Nightfall for Windows" uninstall-1-confirm || return 1
    drv click "$uninstall_title" 1 || fail "no Uninstall" || return 1
    page "$uninstall_title" "Uninstallation Complete" uninstall-2-done || return 1
    drv wait-gone "$resident_class" 1000 || fail "the program still runs" || return 1
    [ ! -e "$inst_dir" ] || fail "left: $(ls "$inst_dir" | tr '\n' ' ')" || return 1
    drv click "$uninstall_title" 1 || fail "no Close" || return 1
    drv wait-gone '#32770' 5000 || fail "the uninstaller stays open"
}

nf_display || { echo "FAIL setup: no display"; exit 2; }
failed=0
passed=0
previous_ok=1
scenario() {  # NAME FUNCTION [after-previous]
    local t0; t0=$(now)
    why=
    if [ "${3:-}" = after-previous ] && [ "$previous_ok" -eq 0 ]; then
        why="the scenario before it failed"
    elif "$2"; then
        echo "PASS $1 ($(seconds $(($(now) - t0))) s)"
        passed=$((passed + 1))
        previous_ok=1
        return 0
    fi
    echo "FAIL $1 ($(seconds $(($(now) - t0))) s): ${why:-failed}"
    failed=$((failed + 1))
    previous_ok=0
}
end_prefix() { nf_wine_stop; }

scenario "silent install: files, shortcut, Uninstall values, nothing started" s_silent_install
scenario "installed program starts and writes its first-run defaults" s_first_start after-previous
scenario "silent upgrade while running: closed, replaced, setting kept, restarted" s_upgrade \
    after-previous
scenario "silent reinstall over a copy without tray icon starts it with /hide" s_upgrade_hidden \
    after-previous
scenario "silent uninstall: program ended, nothing left, Winlogon untouched" s_silent_uninstall \
    after-previous
end_prefix
scenario "a copy that does not close: silent install gives up, nothing replaced" s_will_not_close
scenario "uninstall with an armed automatic logon restores Winlogon" s_armed_autologon \
    after-previous
end_prefix
scenario "installer and uninstaller pages (screenshots), finish page starts it" s_pages
end_prefix

echo "installer $(basename "$setup"): $(stat -c %s "$setup") bytes;" \
    "silent install ${install_ms:+$(seconds "$install_ms") s}, silent uninstall" \
    "${uninstall_ms:+$(seconds "$uninstall_ms") s} (Wine)"
echo "install tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
