/*
 * Adapts the window, hot-key, tray-icon and message-box calls to the program's interface. Every
 * Handle is cast to an HWND, and each BOOL result is turned into bool. The tray icon goes through
 * a Shell lookup of Shell_NotifyIconA. The rest call user32 directly by their ANSI names.
 */
#include <cstring>

#include "platform/win32/lookup.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"

namespace nf {

namespace {
HWND Window(Handle handle) { return reinterpret_cast<HWND>(handle); }
}  // namespace

bool Win32Platform::ShellNotifyIcon(std::uint32_t message, const TrayIconData& data) {
    // The version-1 record, which every Windows understands.
    NOTIFYICONDATAA record{};
    // cbSize tells the shell which record layout it receives. Only the version-1 fields are
    // filled.
    record.cbSize = NOTIFYICONDATAA_V1_SIZE;
    record.hWnd = Window(data.window);
    record.uID = data.id;
    record.uFlags = data.flags;
    record.uCallbackMessage = data.callbackMessage;
    record.hIcon = reinterpret_cast<HICON>(data.icon);
    // The tip is cut to 63 characters plus the NUL in the 64-byte field. For example, a
    // 70-character tip keeps its first 63.
    std::size_t length = data.tip.size() < 63 ? data.tip.size() : 63;
    std::memcpy(record.szTip, data.tip.data(), length);
    record.szTip[length] = '\0';
    using NotifyFn = BOOL(WINAPI*)(DWORD, PNOTIFYICONDATAA);
    auto notify = Shell<NotifyFn>("Shell_NotifyIconA");
    return notify && notify(message, &record) != 0;
}

bool Win32Platform::RegisterHotKey(Handle window, std::int32_t id, std::uint32_t modifiers,
                                   std::uint32_t virtualKey) {
    return ::RegisterHotKey(Window(window), id, modifiers, virtualKey) != 0;
}

bool Win32Platform::UnregisterHotKey(Handle window, std::int32_t id) {
    return ::UnregisterHotKey(Window(window), id) != 0;
}

bool Win32Platform::SetForegroundWindow(Handle window) {
    return ::SetForegroundWindow(Window(window)) != 0;
}

bool Win32Platform::IsWindow(Handle window) { return ::IsWindow(Window(window)) != 0; }

std::string Win32Platform::GetClassName(Handle window) {
    char name[256] = {};
    // GetClassNameA returns the characters copied without the NUL, or 0 on failure. A failure
    // yields an empty string.
    int length = ::GetClassNameA(Window(window), name, sizeof name);
    return std::string(name, length > 0 ? length : 0);
}

bool Win32Platform::PostMessage(Handle window, std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) {
    return ::PostMessageA(Window(window), message, wParam, lParam) != 0;
}

bool Win32Platform::ShowWindow(Handle window, int command) {
    return ::ShowWindow(Window(window), command) != 0;
}

bool Win32Platform::SetWindowPos(Handle window, Handle insertAfter, int x, int y, int width,
                                 int height, std::uint32_t flags) {
    return ::SetWindowPos(Window(window), Window(insertAfter), x, y, width, height, flags) != 0;
}

// DestroyWindow's result is discarded.
void Win32Platform::CloseWindow(Handle window) { ::DestroyWindow(Window(window)); }

int Win32Platform::MessageBox(std::string_view text, std::uint32_t style, std::string_view title) {
    // string_view need not end in NUL, so each view is copied into a std::string to get a
    // terminated pointer. The box has no owner window.
    return ::MessageBoxA(nullptr, std::string(text).c_str(), std::string(title).c_str(), style);
}

}  // namespace nf
