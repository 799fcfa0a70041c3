#include "platform/win32/lookup.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"
// Only after windows_lean.h, which it needs.
// clang-format off
#include <commdlg.h>
// clang-format on

namespace nf {

namespace {
using FileNameFn = BOOL(WINAPI*)(LPOPENFILENAMEA);
}  // namespace

int Win32Platform::GetFileName(bool open, FileDialogRecord& record) {
    // comdlg32 is loaded when a dialog is first asked for, not with the resident program.
    auto show = Lookup<FileNameFn>("comdlg32.dll", open ? "GetOpenFileNameA" : "GetSaveFileNameA");
    if (!show) return 0;
    OPENFILENAMEA ofn{};
    // The first form of the record, which every version of the dialog accepts.
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    ofn.hwndOwner = reinterpret_cast<HWND>(record.owner);
    ofn.hInstance = ::GetModuleHandleA(nullptr);
    ofn.lpstrFilter = record.filter;
    ofn.lpstrFile = record.file;
    ofn.nMaxFile = record.fileSize;
    ofn.lpstrFileTitle = record.fileTitle;
    ofn.nMaxFileTitle = record.fileTitleSize;
    ofn.lpstrInitialDir = record.initialDir;
    ofn.lpstrTitle = record.title;
    ofn.Flags = record.flags;
    ofn.lpstrDefExt = record.defaultExtension;
    return show(&ofn);
}

}  // namespace nf
