/*
 * Owned message boxes, one activation hook per thread, dialog-control helpers, and a message pump
 * for long tasks. SetActivationHook installs a CBT hook whose procedure reports each activated
 * window to the sink. Hook procedures carry no context, so the hook and sink live in file-level
 * variables, and UnhookWindowsHookEx clears them when it removes that hook.
 */
#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"

namespace nf {

namespace {

// The one activation hook of the thread and whom it tells; hook procedures carry no context.
HHOOK activationHook = nullptr;
ActivationSink* activationSink = nullptr;

LRESULT CALLBACK ActivationProc(int code, WPARAM wParam, LPARAM lParam) {
    // Read before the sink runs, in case the sink unhooks and clears activationHook.
    HHOOK hook = activationHook;
    if (code == HCBT_ACTIVATE && activationSink)
        activationSink->OnActivate(static_cast<Handle>(wParam));
    return CallNextHookEx(hook, code, wParam, lParam);
}

HWND Window(Handle handle) { return reinterpret_cast<HWND>(handle); }

}  // namespace

int Win32Platform::OwnedMessageBox(Handle owner, std::string_view text, std::string_view title,
                                   std::uint32_t style) {
    // The views are copied into strings to get terminated text.
    return ::MessageBoxA(Window(owner), std::string(text).c_str(), std::string(title).c_str(),
                         style);
}

Handle Win32Platform::SetActivationHook(ActivationSink& sink) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HHOOK hook = SetWindowsHookExA(WH_CBT, ActivationProc, instance, GetCurrentThreadId());
    // A failed install leaves any earlier hook and sink in place.
    if (!hook) return 0;
    activationHook = hook;
    activationSink = &sink;
    return reinterpret_cast<Handle>(hook);
}

bool Win32Platform::UnhookWindowsHookEx(Handle hook) {
    if (reinterpret_cast<HHOOK>(hook) == activationHook) {
        activationHook = nullptr;
        activationSink = nullptr;
    }
    return ::UnhookWindowsHookEx(reinterpret_cast<HHOOK>(hook)) != 0;
}

bool Win32Platform::SetDlgItemText(Handle dialog, int id, const std::string& text) {
    return ::SetDlgItemTextA(Window(dialog), id, text.c_str()) != 0;
}

Handle Win32Platform::GetDlgItem(Handle dialog, int id) {
    return reinterpret_cast<Handle>(::GetDlgItem(Window(dialog), id));
}

Handle Win32Platform::SetFocus(Handle window) {
    return reinterpret_cast<Handle>(::SetFocus(Window(window)));
}

void Win32Platform::ProcessPendingMessages() {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // PeekMessage has taken WM_QUIT out of the queue, so it is posted again and the pump
        // stops.
        if (message.message == WM_QUIT) {
            // Kept for the loop that waits for it.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        // A dialog's keys (Tab, Enter, Esc) still work while its long task lets messages in.
        HWND active = GetActiveWindow();
        if (active && IsDialogMessageA(active, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

}  // namespace nf
