/*
 * Cursor position and asynchronous key state, converted into the platform's own types.
 */
#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"

namespace nf {

bool Win32Platform::GetCursorPos(ScreenPoint& at) {
    POINT point{};
    if (!::GetCursorPos(&point)) return false;
    at = {point.x, point.y};
    return true;
}

std::int16_t Win32Platform::GetAsyncKeyState(int virtualKey) {
    // Kept as a signed 16-bit value, so a set top bit (the key being down) reads as negative.
    return static_cast<std::int16_t>(::GetAsyncKeyState(virtualKey));
}

}  // namespace nf
