#include <cstring>

#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"

namespace nf {

namespace {

// The shell's item lists go back to the shell's own allocator (see win32_shell.cpp).
void FreeItemList(LPITEMIDLIST list) {
    if (!list) return;
    IMalloc* shellMalloc = nullptr;
    if (::SHGetMalloc(&shellMalloc) == S_OK && shellMalloc) {
        shellMalloc->Free(list);
        shellMalloc->Release();
    }
}

}  // namespace

void Win32Platform::ShowWaitCursor(bool wait) {
    ::SetCursor(::LoadCursorA(nullptr, wait ? IDC_WAIT : IDC_ARROW));
}

bool Win32Platform::BrowseForComputer(Handle owner, const std::string& title, char* displayName) {
    LPITEMIDLIST root = nullptr;
    if (::SHGetSpecialFolderLocation(nullptr, kCsidlNetwork, &root) != S_OK) root = nullptr;
    BROWSEINFOA info{};
    info.hwndOwner = reinterpret_cast<HWND>(owner);
    info.pidlRoot = root;
    info.pszDisplayName = displayName;
    info.lpszTitle = title.c_str();
    info.ulFlags = kBifBrowseForComputer;
    displayName[0] = '\0';
    LPITEMIDLIST chosen = ::SHBrowseForFolderA(&info);
    FreeItemList(chosen);
    FreeItemList(root);
    return chosen != nullptr;
}

}  // namespace nf
