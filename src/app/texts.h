// Titles and messages shared by several windows and paths.
#pragma once

#include <string_view>

namespace nf {

constexpr std::string_view kAppTitle = "Nightfall for Windows";
constexpr std::string_view kShortTitle = "Nightfall";

// Shown when a 9x lock switch finds no stored lock password digest; each \r\n breaks the message
// box text onto a new line.
constexpr std::string_view kLockPasswordMissing =
    "Befor you can use ''Lock Workstation'' action, you must to define\r\n"
    "lock password in Options screen --> password tab";
// Both refusals come from RefusePowerAction, chosen by whether the request was hibernate or
// standby.
constexpr std::string_view kHibernateDisabled =
    "Hibernate mode is currently disabled in your system.\r\n"
    "Please enable it in Control Panel -> Power Options and then try again.";
constexpr std::string_view kStandbyUnsupported = "Your system dosn't support Suspend/Standby mode";

}  // namespace nf
