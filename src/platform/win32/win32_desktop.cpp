/*
 * Cursor switching and the shell's computer browser; the browser starts at the Network folder when
 * that folder can be located.
 */
#include <cstring>

#include "platform/win32/lookup.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"

namespace nf {

void Win32Platform::ShowWaitCursor(bool wait) {
    ::SetCursor(::LoadCursorA(nullptr, wait ? IDC_WAIT : IDC_ARROW));
}

bool Win32Platform::BrowseForComputer(Handle owner, const std::string& title, char* displayName) {
    LPITEMIDLIST root = nullptr;
    // Without the Network folder, root stays null and the dialog starts at the desktop.
    if (SpecialFolderLocation(kCsidlNetwork, root) != S_OK) root = nullptr;
    BROWSEINFOA info{};
    info.hwndOwner = reinterpret_cast<HWND>(owner);
    info.pidlRoot = root;
    info.pszDisplayName = displayName;
    info.lpszTitle = title.c_str();
    info.ulFlags = kBifBrowseForComputer;
    // Cleared first, so the caller sees an empty name when shell32 lacks the function.
    displayName[0] = '\0';
    using BrowseFn = LPITEMIDLIST(WINAPI*)(LPBROWSEINFOA);
    auto browse = Shell<BrowseFn>("SHBrowseForFolderA");
    LPITEMIDLIST chosen = browse ? browse(&info) : nullptr;
    FreeItemList(chosen);
    FreeItemList(root);
    // The list was freed above; only whether one was returned is used.
    return chosen != nullptr;
}

}  // namespace nf
