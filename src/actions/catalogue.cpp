/*
 * Holds the thirteen action rows in ActionIndex order, so a row's position is the index that every
 * other lookup uses. Each forced row names its plain action through forcedOf, and the plain rows
 * carry -1. ActionFromSwitch walks the same table to turn command-line text into an index.
 */
#include "actions/catalogue.h"

#include <cctype>

namespace nf {

namespace {
// Exit flags combined per row: Force Power OFF is 0x8 | 0x4 = 0xC, Force Restart 0x1 | 0x2 | 0x4 =
// 0x7, and Log Off is 0x0, so Force Log Off is 0x4 alone.
constexpr std::uint32_t kLogoff = 0x0, kShutdown = 0x1, kReboot = 0x2, kForce = 0x4,
                        kPoweroff = 0x8;
// The leading backslash lets the name be appended to the system folder path; every row uses this
// file, with its own icon index.
constexpr std::string_view kShell32 = "\\shell32.dll";
}  // namespace

// clang-format off
const std::array<ActionInfo, kActionCount> kActions = {{
    {"ShutDown Computer", "ShutDown", "/shutdown", -1, "ShutDown Windows ?",
     "-  ShutDown Windows ", 1, "\\ShutDown", "ShutDown Windows", kShell32, 27,
     Primitive::ExitWindows, kShutdown, false, false, false},
    {"Restart Computer", "Restart", "/restart", -1, "Restart your computer ?",
     "-  Restart Windows ", 2, "\\Restart", "Restart Windows", kShell32, 27,
     Primitive::ExitWindows, kReboot, false, false, false},
    {"Power OFF", "Power OFF", "/poweroff", -1, "ShutDown Windows and Power OFF your computer ?",
     "-  Power Off Windows ", 1, "\\Power OFF", "Power OFF Computer", kShell32, 27,
     Primitive::ExitWindows, kPoweroff, false, false, true},
    {"Lock WorkStation", "Lock Workstation", "/lockws", -1, "Lock Workstation ?",
     "-  Lock WorkStation", 2, "\\Lock Workstation", "Lock Workstation", kShell32, 47,
     Primitive::Lock, 0, false, false, false},
    {"Log Off", "Log Off", "/logoff", -1, "close all programs and Log Off ",
     "-  Log Off curent user", 2, "\\LogOff", "Log Off Windows", kShell32, 44,
     Primitive::ExitWindows, kLogoff, false, false, false},
    {"Hibernate", "Hibernate", "/hibernate", -1, "switch Windows to Hibernate mode ?",
     "-  Hibernate Mode", 1, "\\Hibernate", "Hibernate", kShell32, 25,
     Primitive::PowerState, 0, false, false, false},
    {"Standby", "Standby", "/standby", -1, "switch Windows to Standby mode ?",
     "-  Standby Mode", 2, "\\Standby", "Standby", kShell32, 25,
     Primitive::PowerState, 0, true, false, false},
    {"Force ShutDown", "Force ShutDown", "/fshutdown", kShutDown, "ShutDown Windows ?",
     "-  Force ShutDown Windows ", 1, "\\Force ShutDown", "Force ShutDown Windows", kShell32, 27,
     Primitive::ExitWindows, kShutdown | kForce, false, false, false},
    {"Force Restart", "Force Restart", "/frestart", kRestart, "Restart your computer ?",
     "-  Force Restart Windows ", 2, "\\Force Restart", "Force Restart Windows", kShell32, 27,
     Primitive::ExitWindows, kShutdown | kReboot | kForce, false, false, false},
    {"Force Power OFF", "Force Power OFF", "/fpoweroff", kPowerOff,
     "ShutDown Windows and Power OFF your computer ?",
     "-  Force Power Off Windows ", 1, "\\Force Power OFF", "Force Power OFF Computer", kShell32, 27,
     Primitive::ExitWindows, kPoweroff | kForce, false, false, true},
    {"Force Log Off", "Force Log Off", "/flogoff", kLogOff, "close all programs and Log Off ",
     "-  Force Log Off curent user", 2, "\\Force LogOff", "Force Log Off Windows", kShell32, 44,
     Primitive::ExitWindows, kLogoff | kForce, false, false, false},
    {"Force Hibernate", "Force Hibernate", "/fhibernate", kHibernate,
     "Force switch Windows to Hibernate mode ?",
     "-  Force Hibernate Mode", 1, "\\Force Hibernate", "Force Hibernate", kShell32, 25,
     Primitive::PowerState, 0, false, true, false},
    {"Force Standby", "Force Standby", "/fstandby", kStandby,
     "Force switch Windows to Standby mode ?",
     "-  Force Standby Mode", 2, "\\Force Standby", "Force Standby", kShell32, 25,
     Primitive::PowerState, 0, true, true, false},
}};
// clang-format on

std::optional<int> ActionFromSwitch(std::string_view text) {
    // Linear scan in table order; the thirteen switch texts all differ, so the first match is the
    // only one.
    for (int i = 0; i < kActionCount; ++i) {
        std::string_view s = kActions[i].switchText;
        // Length is compared first, so the character loop never indexes past either view.
        if (s.size() != text.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < s.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(text[k])) == s[k];
        if (same) return i;
    }
    // Text not in the table, such as "/hide" or an empty string, gives no index.
    return std::nullopt;
}

}  // namespace nf
