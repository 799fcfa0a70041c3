#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"

namespace nf {

bool Win32Platform::SystemParametersInfo(std::uint32_t action, std::uint32_t param,
                                         std::uint32_t* value, std::uint32_t winIni) {
    // A 32-bit value on every Windows: the state the call hands back.
    DWORD previous = 0;
    BOOL done = SystemParametersInfoA(action, param, value ? &previous : nullptr, winIni);
    if (value) *value = previous;
    return done != 0;
}

bool Win32Platform::MessageBeep(std::uint32_t type) { return ::MessageBeep(type) != 0; }

int Win32Platform::ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }

int Win32Platform::ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

}  // namespace nf
