// The window kit on Windows: real popup menus filled from the entries the portable kit decides,
// and dialogs shown as skinned windows, modally or not.
#pragma once

#include <memory>
#include <vector>

#include "platform/win32/windows_lean.h"
#include "ui/win32/dialog_window.h"
#include "ui/window_kit.h"

namespace nf {

class Win32WindowKit : public WindowKit {
public:
    int TrackPopupMenu(Handle menu, const MenuItem& model, int defaultId, Handle owner) override;
    void ShowModal(Dialog& dialog) override { RunModalDialog(dialog); }
    void Show(Dialog& dialog) override;
    void Close(Dialog& dialog) override;
    bool SetMenuBackgroundColor(Handle menu, std::uint32_t colorRef) override;

    // For the caller's message loop: Tab, Enter, Escape and access keys in the dialogs shown
    // without a loop of their own. True when the message was theirs and is done.
    bool PreTranslate(MSG& message);

private:
    DialogWindow* Shown(const Dialog& dialog);
    void ForgetClosed();

    std::vector<std::unique_ptr<DialogWindow>> shown_;
};

// Puts the entries into a popup menu in place of what it held: separators, commands (greyed
// when disabled), sub-menus, and the default item in bold. Nothing is left out or added.
void FillMenu(HMENU menu, const std::vector<MenuEntry>& entries);

}  // namespace nf
