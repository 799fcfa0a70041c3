# shellcheck shell=bash
# With every privacy box ticked and no question, a double click wipes the planted traces, then
# shuts down: the temporary folder's contents (never through a folder link, never beside it, and
# not a file another program holds open), the history, the recent documents, the Recycle Bin (in
# this run's own HOME), the internet cache's pages and cookies, the Run history and typed
# addresses (back, empty). In a prefix of its own.
title='double click wipes the traces, then shuts down'
own_prefix=privacy
run_scenario() {
    local dc=$WINEPREFIX/drive_c
    local run_mru='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\RunMRU'
    local typed='HKCU\Software\Microsoft\Internet Explorer\TypedURLs'
    local recent='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\RecentDocs'
    local trash=$HOME/.local/share/Trash
    [[ $HOME == "$root"/build/* ]] || fail "HOME is not the test's own: $HOME" || return 1
    plant() {  # KEY NAME DATA [TYPE]
        wine reg add "$1" /v "$2" /t "${4:-REG_SZ}" /d "$3" /f </dev/null >/dev/null 2>&1 ||
            fail "could not plant $1 $2"
    }
    # Not a first start: the first-run defaults would replace the options.
    plant "HKLM\\$uninstall_key" Contact 'Korvane Nightfall support' || return 1
    drv reg-set DeleteTmpFiles=1 EmptyRecycle=1 ClearResent=1 ClearRun=1 DelIEFiles=1 \
        DelCookies=1 ClearHistory=1 ClearTypedURLs=1 Confirmation=0 ExitOption=0 ||
        fail "could not store the options" || return 1
    mkdir -p "$dc/planted/sub/deep" "$dc/target"
    echo a >"$dc/planted/a.tmp"
    echo c >"$dc/planted/sub/deep/c.tmp"
    echo keep >"$dc/target/precious.txt"
    echo keep >"$dc/beside.txt"
    ln -s "$dc/target" "$dc/planted/link"
    local history; history=$(echo "$dc"/users/*/AppData/Local/Microsoft/Windows/History)
    mkdir -p "$history/old"
    echo h >"$history/old/visit.dat"
    mkdir -p "$trash/files" "$trash/info"
    echo t >"$trash/files/nf-binned.txt"
    printf '[Trash Info]\nPath=/tmp/nf-binned.txt\nDeletionDate=2026-01-01T00:00:00\n' \
        >"$trash/info/nf-binned.txt.trashinfo"
    plant 'HKCU\Environment' TEMP 'C:\planted' && plant 'HKCU\Environment' TMP 'C:\planted' &&
        plant "$run_mru" a 'notepad\1' && plant "$run_mru\sub" x y &&
        plant "$typed" url1 http://example.com/ && plant "$recent" 0 41 REG_BINARY || return 1
    local v url urls=(http://example.com/a.gif http://example.com/Cookie-recipes.html
        'Cookie:jsmith@example.com/')
    drv cache-plant "${urls[0]}" && drv cache-plant "${urls[1]}" &&
        drv cache-plant "${urls[2]}" cookie || fail "could not plant the cache entries" || return 1
    for url in "${urls[@]}"; do
        [ "$(drv cache-has "$url")" = 1 ] || fail "$url is not in the cache" || return 1
    done
    # Another program keeps a file of the temporary folder open, as a running setup would.
    wine "$build/nfdriver.exe" hold-file 'C:\planted\held.tmp' 60000 </dev/null \
        >"$work/held.out" 2>&1 &
    local holder=$!
    poll 10000 grep -q held "$work/held.out" || fail "the file is not held" || return 1
    relay_also 'shell32.SHEmptyRecycleBinA;shell32.SHAddToRecentDocs'
    start_resident privacy && started privacy || return 1
    drv post "$resident_class" 0x401 0 0x203 >/dev/null || fail "could not post" || return 1
    wait "$resident"
    [ $? -ne 124 ] || fail "the session did not end" || return 1
    drv release >/dev/null 2>&1
    wait "$holder"
    called privacy 'user32.ExitWindowsEx(00000001,ffffffff)' || return 1
    calls privacy | grep -q 'SHEmptyRecycleBinA(.*00000007)' || fail "the bin was not emptied" ||
        return 1
    [ -d "$dc/planted" ] || fail "the temporary folder itself went" || return 1
    [ ! -e "$dc/planted/a.tmp" ] && [ ! -e "$dc/planted/sub" ] ||
        fail "the temporary folder kept $(ls "$dc/planted")" || return 1
    [ -f "$dc/planted/held.tmp" ] || fail "the file held open went" || return 1
    [ -f "$dc/target/precious.txt" ] || fail "the link's target was emptied" || return 1
    [ -f "$dc/beside.txt" ] || fail "a file beside the folder went" || return 1
    [ ! -e "$history/old" ] || fail "the history was kept" || return 1
    [ ! -e "$trash/files/nf-binned.txt" ] || fail "the Recycle Bin was kept" || return 1
    for v in "$run_mru" "$typed"; do
        wine reg query "$v" </dev/null >"$work/key.txt" 2>&1 || fail "$v is gone" || return 1
        ! grep -qE 'REG_|\\sub' "$work/key.txt" || fail "$v is not empty: $(cat "$work/key.txt")" ||
            return 1
    done
    for url in "${urls[@]}"; do
        [ "$(drv cache-has "$url")" = 0 ] || fail "$url stayed in the cache" || return 1
    done
    ! wine reg query "$recent" /v 0 </dev/null >/dev/null 2>&1 || fail "recent documents kept"
}
