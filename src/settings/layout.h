// Where the program keeps what it stores, and every stored value with its type, the value a
// reader assumes when it is missing, and what the first start writes. Every value lives under
// HKEY_LOCAL_MACHINE.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace nf {

constexpr std::string_view kOptionsKey = "Software\\Korvane\\Nightfall\\Options";
constexpr std::string_view kRemoteKey = "Software\\Korvane\\Nightfall\\Remote";
constexpr std::string_view kMachinesKey = "Software\\Korvane\\Nightfall\\Remote\\Machines";
constexpr std::string_view kRunKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr std::string_view kUninstallKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Nightfall";
constexpr std::string_view kWinlogonKey =
    "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";

// The install marker: while "Contact" holds this text the first-run defaults are not written.
// An installer that writes the same text suppresses them.
constexpr std::string_view kInstallMarker = "Korvane Nightfall support";

enum class ValueKind { Number, Flag, Text };

struct StoredValue {
    std::string_view key;
    std::string_view name;
    ValueKind kind;
    bool anyNonZeroIsOn = false;  // flags are on only when exactly 1, but for this one
    bool firstRun = false;        // written by the first start
    std::int32_t firstRunNumber = 0;
};

// clang-format off
namespace sv {
// Options key, in the order the first start writes its values.
constexpr StoredValue StartUp{kOptionsKey, "StartUp", ValueKind::Flag, false, true, 1};
// The Run entry: the first start writes the executable's path.
constexpr StoredValue RunEntry{kRunKey, "Nightfall", ValueKind::Text, false, true};
constexpr StoredValue RunHide{kOptionsKey, "RunHide", ValueKind::Flag};
constexpr StoredValue Confirmation{kOptionsKey, "Confirmation", ValueKind::Flag, false, true, 1};
constexpr StoredValue ExitOption{kOptionsKey, "ExitOption", ValueKind::Number, false, true, 0};
constexpr StoredValue UseActivity{kOptionsKey, "UseActivity", ValueKind::Flag};
constexpr StoredValue ActionActivity{kOptionsKey, "ActionActivity", ValueKind::Number};
constexpr StoredValue ActivityTime{kOptionsKey, "ActivityTime", ValueKind::Number};
constexpr StoredValue RunComand{kOptionsKey, "RunComand", ValueKind::Flag};
constexpr StoredValue WaitForComand{kOptionsKey, "WaitForComand", ValueKind::Flag};
constexpr StoredValue CmdText{kOptionsKey, "CmdText", ValueKind::Text};
constexpr StoredValue CmdParams{kOptionsKey, "CmdParams", ValueKind::Text};
constexpr StoredValue CmdTimeOut{kOptionsKey, "CmdTimeOut", ValueKind::Number};
constexpr StoredValue TimedActionEnabled{kOptionsKey, "TimedActionEnabled", ValueKind::Flag, false, true, 0};
constexpr StoredValue TimedAction{kOptionsKey, "TimedAction", ValueKind::Number, false, true, -1};
constexpr StoredValue TimedActionName{kOptionsKey, "TimedActionName", ValueKind::Text};
constexpr StoredValue Frequency{kOptionsKey, "Frequency", ValueKind::Number};
constexpr StoredValue OnDays{kOptionsKey, "OnDays", ValueKind::Text};
constexpr StoredValue DownDate{kOptionsKey, "DownDate", ValueKind::Text};
constexpr StoredValue DownTime{kOptionsKey, "DownTime", ValueKind::Text};
constexpr StoredValue TimeFormat{kOptionsKey, "TimeFormat", ValueKind::Number, false, true, 1};
constexpr StoredValue AmPm{kOptionsKey, "1159", ValueKind::Number};
constexpr StoredValue NotifyTime{kOptionsKey, "NotifyTime", ValueKind::Number};
constexpr StoredValue ShowNotification{kOptionsKey, "ShowNotification", ValueKind::Flag, false, true, 1};
constexpr StoredValue UseHotKey{kOptionsKey, "UseHotKey", ValueKind::Flag, true};
constexpr StoredValue HotKey{kOptionsKey, "HotKey", ValueKind::Number};
constexpr StoredValue Key{kOptionsKey, "Key", ValueKind::Number};
constexpr StoredValue HotAction{kOptionsKey, "HotAction", ValueKind::Number, false, true, 13};
constexpr StoredValue Modifier1{kOptionsKey, "Modifier_1", ValueKind::Number};
constexpr StoredValue Modifier2{kOptionsKey, "Modifier_2", ValueKind::Number};
constexpr StoredValue Modifier3{kOptionsKey, "Modifier_3", ValueKind::Number};
constexpr StoredValue UsePassword{kOptionsKey, "UsePassword", ValueKind::Flag};
constexpr StoredValue Password{kOptionsKey, "Password", ValueKind::Text};
constexpr StoredValue Password9x{kOptionsKey, "Password9x", ValueKind::Text};
constexpr StoredValue AutoLogin{kOptionsKey, "AutoLogin", ValueKind::Flag};
constexpr StoredValue LockAfterLogin{kOptionsKey, "LockAfterLogin", ValueKind::Flag};
constexpr StoredValue RememberLogin{kOptionsKey, "RememberLogin", ValueKind::Flag};
constexpr StoredValue Restarted{kOptionsKey, "Restarted", ValueKind::Number};
constexpr StoredValue DefaultUserName{kOptionsKey, "DefaultUserName", ValueKind::Text};
constexpr StoredValue DefaultPassword{kOptionsKey, "DefaultPassword", ValueKind::Text};
constexpr StoredValue OrigDefaultUserName{kOptionsKey, "OrigDefaultUserName", ValueKind::Text};
constexpr StoredValue OrigDefaultPassword{kOptionsKey, "OrigDefaultPassword", ValueKind::Text};
constexpr StoredValue OrigAutoAdminLogon{kOptionsKey, "OrigAutoAdminLogon", ValueKind::Text};
// The keys of the remembered logon's cipher; missing: the built-in ones.
constexpr StoredValue LoginKeyUser{kOptionsKey, "LoginKeyUser", ValueKind::Text};
constexpr StoredValue LoginKeyPassword{kOptionsKey, "LoginKeyPassword", ValueKind::Text};
constexpr StoredValue DeleteTmpFiles{kOptionsKey, "DeleteTmpFiles", ValueKind::Flag};
constexpr StoredValue EmptyRecycle{kOptionsKey, "EmptyRecycle", ValueKind::Flag};
constexpr StoredValue ClearResent{kOptionsKey, "ClearResent", ValueKind::Flag};
constexpr StoredValue ClearRun{kOptionsKey, "ClearRun", ValueKind::Flag};
constexpr StoredValue DelIEFiles{kOptionsKey, "DelIEFiles", ValueKind::Flag};
constexpr StoredValue DelCookies{kOptionsKey, "DelCookies", ValueKind::Flag};
constexpr StoredValue ClearHistory{kOptionsKey, "ClearHistory", ValueKind::Flag};
constexpr StoredValue ClearTypedURLs{kOptionsKey, "ClearTypedURLs", ValueKind::Flag};
constexpr StoredValue Hwnd{kOptionsKey, "hWnd", ValueKind::Number};
// Remote key.
constexpr StoredValue RemoteAction{kRemoteKey, "Action", ValueKind::Number};
constexpr StoredValue RemoteForce{kRemoteKey, "Force", ValueKind::Flag};
constexpr StoredValue RemoteWarningTime{kRemoteKey, "WarningTime", ValueKind::Number};
constexpr StoredValue RemoteWarn{kRemoteKey, "Warn", ValueKind::Flag};
constexpr StoredValue RemoteComments{kRemoteKey, "Comments", ValueKind::Text};
// The install marker, written last by the first start.
constexpr StoredValue Contact{kUninstallKey, "Contact", ValueKind::Text};
}  // namespace sv
// clang-format on

// "MenuShow" followed by the action index: the action is shown in the tray menu (first run: 1).
std::string MenuShowName(int index);

// Every value of the Options and Remote keys with a fixed name, in the stored layout's order.
extern const std::array<const StoredValue*, 60> kStoredValues;

// Reading and writing through the layout. A flag is on when the stored number is exactly 1,
// or any non-zero number for the one value that says so.
std::int32_t ReadNumber(Platform& os, const StoredValue& value);
bool ReadFlag(Platform& os, const StoredValue& value);
std::string ReadText(Platform& os, const StoredValue& value);
void WriteNumber(Platform& os, const StoredValue& value, std::int32_t number);
void WriteFlag(Platform& os, const StoredValue& value, bool on);
void WriteText(Platform& os, const StoredValue& value, const std::string& text);
bool ReadMenuShow(Platform& os, int index);

// A number read strictly, for values whose absent reading must not pass for a choice: absent
// (no key or no value, read as 0), a number, or damaged (a value of another type or size).
enum class NumberState { Absent, Number, Damaged };
struct StrictNumber {
    NumberState state = NumberState::Absent;
    std::int32_t value = 0;
};
StrictNumber ReadStrictNumber(Platform& os, const StoredValue& value);
void WriteMenuShow(Platform& os, int index, bool shown);

// The first start: creates the Options key and writes the first-run values in order, the
// marker last, so that they are written once.
void WriteFirstRunDefaults(Platform& os, const std::string& exePath);
bool FirstRunDone(Platform& os);

}  // namespace nf
