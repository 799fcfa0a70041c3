/*
 * Maps each stored value in the layout to its place under HKEY_LOCAL_MACHINE and reads or writes
 * it as a number, a flag or text. Flags are stored as the numbers 1 and 0. The tray menu's
 * visibility for each action lives in Options values whose names carry the action's index.
 * ReadStrictNumber opens the key itself so that it can tell a missing value from a damaged one.
 * The first start writes the marker last, so FirstRunDone stays false until every default has been
 * written.
 */
#include "settings/layout.h"

#include "platform/probes.h"
#include "platform/registry.h"
#include "settings/run_entry.h"

namespace nf {

using namespace sv;

// WriteFirstRunDefaults writes in this order, and only the entries whose firstRun is set.
const std::array<const StoredValue*, 60> kStoredValues = {
    &StartUp,
    &RunEntry,
    &RunHide,
    &Confirmation,
    &ExitOption,
    &UseActivity,
    &ActionActivity,
    &ActivityTime,
    &RunComand,
    &WaitForComand,
    &CmdText,
    &CmdParams,
    &CmdTimeOut,
    &TimedActionEnabled,
    &TimedAction,
    &TimedActionName,
    &Frequency,
    &OnDays,
    &DownDate,
    &DownTime,
    &TimeFormat,
    &AmPm,
    &NotifyTime,
    &ShowNotification,
    &UseHotKey,
    &HotKey,
    &Key,
    &HotAction,
    &Modifier1,
    &Modifier2,
    &Modifier3,
    &UsePassword,
    &Password,
    &Password9x,
    &AutoLogin,
    &LockAfterLogin,
    &RememberLogin,
    &Restarted,
    &DefaultUserName,
    &DefaultPassword,
    &OrigDefaultUserName,
    &OrigDefaultPassword,
    &OrigAutoAdminLogon,
    &LoginKeyUser,
    &LoginKeyPassword,
    &DeleteTmpFiles,
    &EmptyRecycle,
    &ClearResent,
    &ClearRun,
    &DelIEFiles,
    &DelCookies,
    &ClearHistory,
    &ClearTypedURLs,
    &Hwnd,
    &RemoteAction,
    &RemoteForce,
    &RemoteWarningTime,
    &RemoteWarn,
    &RemoteComments,
    &Contact,
};

// Index 3 gives "MenuShow3".
std::string MenuShowName(int index) { return "MenuShow" + DecimalText(index); }

std::int32_t ReadNumber(Platform& os, const StoredValue& value) {
    return ReadRegNumber(os, kHkeyLocalMachine, std::string(value.key), std::string(value.name));
}

bool ReadFlag(Platform& os, const StoredValue& value) {
    std::int32_t n = ReadNumber(os, value);
    // A stored 2 reads as on for UseHotKey, whose anyNonZeroIsOn is set, but as off for StartUp,
    // which must be exactly 1.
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
    return ReadRegNumber(os, kHkeyLocalMachine, std::string(kOptionsKey), MenuShowName(index)) == 1;
}

void WriteMenuShow(Platform& os, int index, bool shown) {
    WriteRegNumber(os, kHkeyLocalMachine, std::string(kOptionsKey), MenuShowName(index),
                   shown ? 1 : 0);
}

StrictNumber ReadStrictNumber(Platform& os, const StoredValue& value) {
    StrictNumber number;
    Handle key = 0;
    // When the key cannot be opened, the result stays Absent with value 0.
    if (os.RegOpenKey(kHkeyLocalMachine, std::string(value.key), key) != kErrorSuccess)
        return number;
    std::uint8_t buffer[4] = {};
    std::uint32_t type = kRegNone;
    // Four bytes is the size of a DWORD. A larger stored value fails the query and counts as
    // damaged.
    std::uint32_t size = sizeof buffer;
    long result = os.RegQueryValueEx(key, std::string(value.name), &type, buffer, &size);
    // The key is closed before the result is judged, so every path after the open releases it.
    os.RegCloseKey(key);
    if (result == kErrorFileNotFound) return number;
    if (result != kErrorSuccess || type != kRegDword || size != sizeof buffer) {
        number.state = NumberState::Damaged;
        return number;
    }
    number.state = NumberState::Number;
    // The bytes are little-endian: {0x0D,0,0,0} gives 13, and four 0xFF bytes give -1.
    number.value =
        static_cast<std::int32_t>(std::uint32_t(buffer[0]) | std::uint32_t(buffer[1]) << 8 |
                                  std::uint32_t(buffer[2]) << 16 | std::uint32_t(buffer[3]) << 24);
    return number;
}

bool FirstRunDone(Platform& os) { return ReadText(os, Contact) == kInstallMarker; }

void WriteFirstRunDefaults(Platform& os, const std::string& exePath) {
    CreateRegKey(os, kHkeyLocalMachine, std::string(kOptionsKey));
    for (const StoredValue* value : kStoredValues) {
        if (!value->firstRun) continue;
        // The Run entry is the only first-run value that is text: the executable's path, quoted
        // when it holds a blank, without the hide switch.
        if (value == &RunEntry)
            WriteText(os, RunEntry, RunEntryText(exePath, false));
        else
            WriteNumber(os, *value, value->firstRunNumber);
    }
    // Indices 0 to 12 all start out shown in the tray menu.
    for (int i = 0; i < 13; ++i) WriteMenuShow(os, i, true);
    WriteText(os, Contact, std::string(kInstallMarker));
}

}  // namespace nf
