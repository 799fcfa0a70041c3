// Where the program keeps what it stores. Every value lives under HKEY_LOCAL_MACHINE.
#pragma once

#include <string_view>

namespace nf {

constexpr std::string_view kOptionsKey = "Software\\Korvane\\Nightfall\\Options";
constexpr std::string_view kRemoteKey = "Software\\Korvane\\Nightfall\\Remote";
constexpr std::string_view kRunKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr std::string_view kUninstallKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Nightfall";

// Options key values used across processes.
constexpr std::string_view kValueHwnd = "hWnd";
constexpr std::string_view kValueUsePassword = "UsePassword";
constexpr std::string_view kValuePassword9x = "Password9x";

}  // namespace nf
