// A dialog made real on Windows: a skinned borderless window, centred, not in the task bar,
// with the dialog's controls; shown modally (the active window of the program stays disabled
// meanwhile) or without a loop of its own.
#pragma once

#include <vector>

#include "platform/win32/windows_lean.h"
#include "ui/dialog.h"
#include "ui/win32/skinned_window.h"

namespace nf {

class DialogWindow : public SkinnedWindow, public DialogBackend {
public:
    explicit DialogWindow(Dialog& dialog) : dialog_(dialog) { focus_ = &dialog.focus; }

    Dialog& dialog() const { return dialog_; }
    bool closed() const { return closed_; }
    // Posted by a dialog without a modal loop when it asks to close.
    static constexpr UINT kCloseMessage = WM_APP + 1;

    Handle Create(Dialog& dialog, bool modal) override;
    void Show(Dialog& dialog, const std::vector<LayoutItem>& layout) override;
    void RunUntilClosed(Dialog& dialog) override;
    void Destroy(Dialog& dialog) override;

private:
    void OnEnter() override;
    void OnEscape() override { dialog_.picClose_Click(); }
    void OnCloseGlyph() override { dialog_.picClose_Click(); }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    Dialog& dialog_;
    HWND owner_ = nullptr;
    bool modal_ = false;
    bool closed_ = false;
    Button* defaultButton_ = nullptr;
};

// Shows a dialog modally and returns when it has closed.
void RunModalDialog(Dialog& dialog);

}  // namespace nf
