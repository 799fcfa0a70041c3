/*
 * Builds popup menus from a MenuItem model and shows them at the cursor, runs modal dialogs, and
 * sets a menu's background through SetMenuInfo when user32 has it. TrackPopupMenu refills the
 * given menu's items from the model on each showing and returns the chosen id directly instead of
 * posting a command.
 */
#include "platform/win32/lookup.h"
#include "platform/win32/scoped_handle.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"
#include "ui/win32/dialog_window.h"

namespace nf {

namespace {
void FillMenu(HMENU menu, const MenuItem& model) {
    while (::GetMenuItemCount(menu) > 0) ::DeleteMenu(menu, 0, MF_BYPOSITION);
    for (const MenuItem& item : model.children) {
        // Hidden items are left out entirely rather than grayed.
        if (!item.visible) continue;
        if (item.IsSeparator()) {
            ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        } else if (!item.children.empty()) {
            // The submenu is filled recursively, then appended, after which its parent owns it.
            HMENU sub = ::CreatePopupMenu();
            FillMenu(sub, item);
            ::AppendMenuA(menu, MF_POPUP | (item.enabled ? 0u : MF_GRAYED),
                          reinterpret_cast<UINT_PTR>(sub), item.caption.c_str());
        } else {
            ::AppendMenuA(menu, MF_STRING | (item.enabled ? 0u : MF_GRAYED),
                          static_cast<UINT_PTR>(item.id), item.caption.c_str());
        }
    }
}
}  // namespace

int Win32Platform::TrackPopupMenu(Handle menu, const MenuItem& model, int defaultId, Handle owner) {
    HMENU popup = reinterpret_cast<HMENU>(menu);
    if (!popup) return 0;
    FillMenu(popup, model);  // the menu keeps its background; its items follow the model
    ::SetMenuDefaultItem(popup, defaultId != 0 ? static_cast<UINT>(defaultId) : UINT(-1), FALSE);
    POINT at{};
    ::GetCursorPos(&at);
    HWND window = reinterpret_cast<HWND>(owner);
    // TPM_RETURNCMD makes the call return the chosen id, or 0 when the menu is dismissed;
    // TPM_NONOTIFY sends the owner no notifications.
    int chosen = static_cast<int>(::TrackPopupMenu(
        popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, window, nullptr));
    // So that the menu closes properly when the user clicks elsewhere next time.
    ::PostMessageA(window, WM_NULL, 0, 0);
    return chosen;
}

void Win32Platform::ShowModal(Dialog& dialog) { RunModalDialog(dialog); }

bool Win32Platform::SetMenuBackgroundColor(Handle menu, std::uint32_t colorRef) {
    using Fn = BOOL(WINAPI*)(HMENU, LPCMENUINFO);
    auto fn = Lookup<Fn>("user32.dll", "SetMenuInfo");
    if (!fn) return false;
    MENUINFO info{};
    info.cbSize = sizeof info;  // 28
    info.fMask = MIM_BACKGROUND;
    ScopedGdi<HBRUSH> brush(::CreateSolidBrush(colorRef));
    info.hbrBack = brush.get();
    if (!fn(reinterpret_cast<HMENU>(menu), &info)) return false;
    // Released only after success; on failure the brush is deleted when brush goes out of scope.
    brush.Release();  // the menu paints with it from now on
    return true;
}

}  // namespace nf
