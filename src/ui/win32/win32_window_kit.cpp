#include "ui/win32/win32_window_kit.h"

#include <algorithm>

#include "platform/win32/scoped_handle.h"

namespace nf {

void FillMenu(HMENU menu, const std::vector<MenuEntry>& entries) {
    // Deleting an item destroys its sub-menu too.
    while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
    UINT defaultId = UINT(-1);
    for (const MenuEntry& entry : entries) {
        const UINT grey = entry.enabled ? 0u : MF_GRAYED;
        switch (entry.kind) {
        case MenuEntry::Kind::Separator:
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            break;
        case MenuEntry::Kind::SubMenu: {
            ScopedMenu sub(CreatePopupMenu());
            FillMenu(sub.get(), entry.children);
            if (AppendMenuA(menu, MF_POPUP | grey, reinterpret_cast<UINT_PTR>(sub.get()),
                            entry.caption.c_str()))
                sub.Release();  // the menu owns it now
            break;
        }
        case MenuEntry::Kind::Command:
            AppendMenuA(menu, MF_STRING | grey, static_cast<UINT_PTR>(entry.id),
                        entry.caption.c_str());
            if (entry.isDefault) defaultId = static_cast<UINT>(entry.id);
            break;
        }
    }
    SetMenuDefaultItem(menu, defaultId, FALSE);
}

int Win32WindowKit::TrackPopupMenu(Handle menu, const MenuItem& model, int defaultId,
                                   Handle owner) {
    HMENU popup = reinterpret_cast<HMENU>(menu);
    if (!popup) return 0;
    FillMenu(popup, MenuEntries(model, defaultId));  // the menu keeps its background
    POINT at{};
    GetCursorPos(&at);
    HWND window = reinterpret_cast<HWND>(owner);
    int chosen = static_cast<int>(::TrackPopupMenu(
        popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, window, nullptr));
    // So that the menu closes properly when the user clicks elsewhere next time.
    PostMessageA(window, WM_NULL, 0, 0);
    return chosen;
}

bool Win32WindowKit::SetMenuBackgroundColor(Handle menu, std::uint32_t colorRef) {
    // SetMenuInfo is missing on Windows 95 and NT 4: looked up, not imported. The brush lives
    // as long as the menu, which lives as long as the program.
    using Fn = BOOL(WINAPI*)(HMENU, LPCMENUINFO);
    HMODULE user32 = GetModuleHandleA("user32.dll");
    auto setMenuInfo = reinterpret_cast<Fn>(
        user32 ? reinterpret_cast<void*>(GetProcAddress(user32, "SetMenuInfo")) : nullptr);
    if (!setMenuInfo) return false;
    MENUINFO info{};
    info.cbSize = sizeof info;  // 28
    info.fMask = MIM_BACKGROUND;
    info.hbrBack = CreateSolidBrush(colorRef);
    return setMenuInfo(reinterpret_cast<HMENU>(menu), &info) != 0;
}

void Win32WindowKit::Show(Dialog& dialog) {
    ForgetClosed();
    if (Shown(dialog)) return;
    shown_.push_back(std::make_unique<DialogWindow>(dialog));
    DialogWindow* window = shown_.back().get();
    // Posted, so that the window closes once the handler that asked has returned.
    auto postClose = [window] {
        PostMessageA(window->window(), DialogWindow::kCloseMessage, 0, 0);
    };
    if (!OpenDialog(dialog, *window, false, postClose))
        std::erase_if(shown_, [window](const auto& w) { return w.get() == window; });
}

void Win32WindowKit::Close(Dialog& dialog) {
    DialogWindow* window = Shown(dialog);
    if (!window) return;
    dialog.closeRequested = true;
    CloseDialog(dialog, *window);
}

bool Win32WindowKit::PreTranslate(MSG& message) {
    ForgetClosed();
    for (const auto& window : shown_)
        if (!window->closed() && IsDialogMessageA(window->window(), &message)) return true;
    // Windows of the program made outside the kit that ask for the dialog keys (the lock).
    HWND top = message.hwnd;
    while (top && (GetWindowLongPtrA(top, GWL_STYLE) & WS_CHILD)) top = GetParent(top);
    if (top && GetPropA(top, "NightfallDialogKeys") && IsDialogMessageA(top, &message)) return true;
    return false;
}

DialogWindow* Win32WindowKit::Shown(const Dialog& dialog) {
    for (const auto& window : shown_)
        if (&window->dialog() == &dialog && !window->closed()) return window.get();
    return nullptr;
}

void Win32WindowKit::ForgetClosed() {
    std::erase_if(shown_, [](const auto& window) { return window->closed(); });
}

}  // namespace nf
