// A borderless skinned window of the program on Windows: its skin and close glyph, its controls
// in the dialog font, and what every such window answers alike: painting, the grey behind
// labels and check boxes (links in their own colour, with the hand pointer), dragging by the
// background, the close glyph, Enter and Escape from the dialog manager, and a refresh (the
// controls show their models again) after every event its models handled.
#pragma once

#include <memory>
#include <string>

#include "platform/win32/windows_lean.h"
#include "ui/win32/form_host.h"
#include "ui/win32/skin_frame.h"
#include "ui/win32/window_shell.h"

namespace nf {

class SkinnedWindow : public ShellWindow {
public:
    ~SkinnedWindow() override;

protected:
    void MakeFrame(const std::string& title, int width, int height);
    // The window's controls, in the dialog font; the caller creates them from its layout.
    FormHost& MakeHost();
    // After the models changed: the controls show them, the focus goes where the models asked,
    // and the controls are painted again over the background.
    virtual void Refresh();

    virtual void OnEnter() = 0;       // IDOK from the dialog manager
    virtual void OnEscape() = 0;      // IDCANCEL from the dialog manager
    virtual void OnCloseGlyph() = 0;  // pressed and released on the glyph

    // The messages every skinned window answers alike; true, with the result, when handled.
    bool HandleSkinned(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    std::unique_ptr<SkinFrame> frame_;
    std::unique_ptr<FormHost> host_;
    std::string* focus_ = nullptr;  // the model's request to move the focus, by control name
};

}  // namespace nf
