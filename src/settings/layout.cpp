#include "settings/layout.h"

#include "platform/registry.h"

namespace nf {

using namespace sv;

const std::array<const StoredValue*, 58> kStoredValues = {
    &StartUp,         &RunEntry,          &RunHide,           &Confirmation,
    &ExitOption,      &UseActivity,       &ActionActivity,    &ActivityTime,
    &RunComand,       &WaitForComand,     &CmdText,           &CmdParams,
    &CmdTimeOut,      &TimedActionEnabled, &TimedAction,      &TimedActionName,
    &Frequency,       &OnDays,            &DownDate,          &DownTime,
    &TimeFormat,      &AmPm,              &NotifyTime,        &ShowNotification,
    &UseHotKey,       &HotKey,            &Key,               &HotAction,
    &Modifier1,       &Modifier2,         &Modifier3,         &UsePassword,
    &Password,        &Password9x,        &AutoLogin,         &LockAfterLogin,
    &RememberLogin,   &Restarted,         &DefaultUserName,   &DefaultPassword,
    &OrigDefaultUserName, &OrigDefaultPassword, &OrigAutoAdminLogon, &DeleteTmpFiles,
    &EmptyRecycle,    &ClearResent,       &ClearRun,          &DelIEFiles,
    &DelCookies,      &ClearHistory,      &ClearTypedURLs,    &Hwnd,
    &RemoteAction,    &RemoteForce,       &RemoteWarningTime, &RemoteWarn,
    &RemoteComments,  &Contact,
};

std::string MenuShowName(int index) { return "MenuShow" + std::to_string(index); }

std::int32_t ReadNumber(Platform& os, const StoredValue& value) {
    return ReadRegNumber(os, kHkeyLocalMachine, std::string(value.key), std::string(value.name));
}

bool ReadFlag(Platform& os, const StoredValue& value) {
    std::int32_t n = ReadNumber(os, value);
    return value.anyNonZeroIsOn ? n != 0 : n == 1;
}

std::string ReadText(Platform& os, const StoredValue& value) {
    return ReadRegString(os, kHkeyLocalMachine, std::string(value.key), std::string(value.name));
}

void WriteNumber(Platform& os, const StoredValue& value, std::int32_t number) {
    WriteRegNumber(os, kHkeyLocalMachine, std::string(value.key), std::string(value.name), number);
}

void WriteFlag(Platform& os, const StoredValue& value, bool on) {
    WriteNumber(os, value, on ? 1 : 0);
}

void WriteText(Platform& os, const StoredValue& value, const std::string& text) {
    WriteRegString(os, kHkeyLocalMachine, std::string(value.key), std::string(value.name), text);
}

bool ReadMenuShow(Platform& os, int index) {
    return ReadRegNumber(os, kHkeyLocalMachine, std::string(kOptionsKey), MenuShowName(index)) ==
           1;
}

void WriteMenuShow(Platform& os, int index, bool shown) {
    WriteRegNumber(os, kHkeyLocalMachine, std::string(kOptionsKey), MenuShowName(index),
                   shown ? 1 : 0);
}

bool FirstRunDone(Platform& os) { return ReadText(os, Contact) == kInstallMarker; }

void WriteFirstRunDefaults(Platform& os, const std::string& exePath) {
    CreateRegKey(os, kHkeyLocalMachine, std::string(kOptionsKey));
    for (const StoredValue* value : kStoredValues) {
        if (!value->firstRun) continue;
        if (value == &RunEntry)
            WriteText(os, RunEntry, exePath);
        else
            WriteNumber(os, *value, value->firstRunNumber);
    }
    for (int i = 0; i < 13; ++i) WriteMenuShow(os, i, true);
    WriteText(os, Contact, std::string(kInstallMarker));
}

}  // namespace nf
