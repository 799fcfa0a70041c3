// The thirteen actions and every text that names them. Everything that shows, stores, parses
// or performs an action looks it up here by its index.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace nf {

constexpr int kActionCount = 13;
constexpr int kDefaultActionItem = 13;  // hot-key list only: "the default action"

enum ActionIndex : int {
    kShutDown = 0,
    kRestart = 1,
    kPowerOff = 2,
    kLockWorkstation = 3,
    kLogOff = 4,
    kHibernate = 5,
    kStandby = 6,
    kForceShutDown = 7,
    kForceRestart = 8,
    kForcePowerOff = 9,
    kForceLogOff = 10,
    kForceHibernate = 11,
    kForceStandby = 12,
};

enum class Primitive { ExitWindows, Lock, PowerState };

struct ActionInfo {
    std::string_view trayCaption;   // tray menu, batch-file and shortcut sub-menus
    std::string_view listText;      // action drop-down lists
    std::string_view switchText;    // command line, lower case
    int forcedOf;                   // index of the plain action, or -1
    std::string_view questionTail;  // end of the confirmation question (user name added for 4, 10)
    std::string_view usageLine;     // the usage message, after the switch and its tabs
    int usageTabs;                  // tab characters between switch and usage line
    std::string_view shortcutFile;  // desktop shortcut, without ".LNK"
    std::string_view shortcutDescription;
    std::string_view shortcutIconFile;  // in the system folder
    int shortcutIconIndex;
    Primitive primitive;
    std::uint32_t exitFlags;  // ExitWindowsEx flags
    bool suspend;             // SetSystemPowerState: standby (true) or hibernation (false)
    bool force;               // SetSystemPowerState: without asking applications
    bool ntOnly;              // offered in lists only on the NT family (power off)
};

extern const std::array<ActionInfo, kActionCount> kActions;

// Looked up on the 9x family for the lock shortcut instead of the table's icon.
constexpr std::string_view kLockIconFile9x = "\\shdocvw.dll";
constexpr int kLockIconIndex9x = 22;

inline bool IsAction(int index) { return index >= 0 && index < kActionCount; }

// The plain action of a forced one (Force Restart: Restart); a plain action is its own.
inline int PlainAction(int index) {
    return IsAction(index) && kActions[index].forcedOf >= 0 ? kActions[index].forcedOf : index;
}

// The action taken for a chosen one: no power off outside the NT family, shut down instead.
inline int OfferedAction(int index, bool isNT) {
    return !isNT && IsAction(index) && kActions[index].ntOnly ? kShutDown : index;
}

// Switch text, matched without regard to case, to its action index.
std::optional<int> ActionFromSwitch(std::string_view text);

}  // namespace nf
