# shellcheck shell=bash
# In a prefix of its own: the session ends.
title='A restart with automatic logon armed writes Winlogon first; the next start locks and restores'
own_prefix=autologin-restart
winlogon='SOFTWARE\Microsoft\Windows NT\CurrentVersion\Winlogon'

winlogon_is() {  # DefaultUserName DefaultPassword AutoAdminLogon
    [ "$(drv reg-text "$winlogon" DefaultUserName)" = "$1" ] &&
        [ "$(drv reg-text "$winlogon" DefaultPassword)" = "$2" ] &&
        [ "$(drv reg-text "$winlogon" AutoAdminLogon)" = "$3" ]
}

run_scenario() {
    relay_also 'RegSetValueExA'
    local key value
    # The administrator's own logon values, to be put back.
    for value in DefaultUserName=admin DefaultPassword=adminpw AutoAdminLogon=0; do
        wine reg add "HKLM\\$winlogon" /v "${value%%=*}" /t REG_SZ /d "${value#*=}" /f \
            </dev/null >/dev/null 2>&1 || fail "could not preset Winlogon" || return 1
    done
    # Installed, not started at logon, automatic logon remembered with the lock after it. The
    # credentials "autouser" and "s3cret pw" under keys of the settings, as binary cipher text.
    wine reg add "HKLM\\$uninstall_key" /v Contact /t REG_SZ /d 'Korvane Nightfall support' /f \
        </dev/null >/dev/null 2>&1 || fail "could not preset the marker" || return 1
    drv reg-set StartUp=0 Confirmation=0 UseHotKey=0 ExitOption=1 AutoLogin=1 RememberLogin=1 \
        LockAfterLogin=1 || fail "could not preset" || return 1
    for key in LoginKeyUser=userkey1 LoginKeyPassword=passkey12; do
        wine reg add "$options_key" /v "${key%%=*}" /t REG_SZ /d "${key#*=}" /f </dev/null \
            >/dev/null 2>&1 || fail "could not preset the keys" || return 1
    done
    for value in DefaultUserName=7062177e833579ef DefaultPassword=dab552068f2a51c4e5; do
        wine reg add "$options_key" /v "${value%%=*}" /t REG_BINARY /d "${value#*=}" /f \
            </dev/null >/dev/null 2>&1 || fail "could not preset the credentials" || return 1
    done

    # A start that follows no restart changes nothing.
    start_resident armed && started armed || return 1
    calls armed | grep -q 'LockWorkStation' && { fail "a normal start locked"; return 1; }
    winlogon_is admin adminpw 0 || fail "a normal start touched Winlogon" || return 1
    # The default action, Restart, by a double click on the icon.
    drv post "$resident_class" 0x401 0 0x203 >/dev/null || fail "could not double-click" ||
        return 1
    wait "$resident"
    local order
    order=$(calls armed | sed -nE 's/^[a-z0-9]+\.RegSetValueExA\([0-9a-f]+,[0-9a-f]+ "([A-Za-z]+)".*/\1/p; s/^user32\.(ExitWindowsEx)\(.*/\1/p' |
        tr '\n' ' ')
    # The close sequence writes "hWnd" afterwards.
    [[ $order == 'OrigDefaultUserName OrigDefaultPassword OrigAutoAdminLogon DefaultUserName DefaultPassword AutoAdminLogon Restarted ExitWindowsEx '* ]] ||
        fail "writes before the restart: $order" || return 1
    called armed 'user32.ExitWindowsEx(00000002,ffffffff)' || return 1
    winlogon_is autouser 's3cret pw' 1 || fail "Winlogon not armed" || return 1
    [ "$(drv reg-get Restarted)" = 1 ] || fail "Restarted is not 1" || return 1

    # The next start: locked first, then the administrator's values back; remembered, so on.
    start_resident after && started after || return 1
    called after 'user32.LockWorkStation()' || return 1
    winlogon_is admin adminpw 0 || fail "Winlogon not restored" || return 1
    [ "$(drv reg-get Restarted)" = 0 ] || fail "Restarted is not 0" || return 1
    [ "$(drv reg-get AutoLogin)" = 1 ] || fail "remembered automatic logon switched off" ||
        return 1
    stop_resident
}
