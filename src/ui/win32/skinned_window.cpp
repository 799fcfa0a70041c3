/*
 * Gives every skinned window the same answers: the frame paints and drags, and the form host
 * colours the controls and routes their notifications and commands. Each command, and each click
 * on the glyph, ends in Refresh so the controls show their models again. MakeFrame and MakeHost
 * take the window's handle, so they need the window to exist. Until they run, HandleSkinned still
 * answers, but it paints nothing and returns no brush.
 */
#include "ui/win32/skinned_window.h"

#include "ui/look.h"

namespace nf {

SkinnedWindow::~SkinnedWindow() {
    // The controls go with their window; none of its last messages reach them.
    DestroyShellWindow();
}

void SkinnedWindow::MakeFrame(const std::string& title, int width, int height) {
    frame_ = std::make_unique<SkinFrame>(window(), title, width, height);
}

FormHost& SkinnedWindow::MakeHost() {
    host_ = std::make_unique<FormHost>(window(),
                                       FontSpec{std::string(kDialogFontName), kDialogFontPoints});
    return *host_;
}

void SkinnedWindow::Refresh() {
    // Before MakeHost there are no controls to sync, so the window is not redrawn either.
    if (!host_) return;
    host_->Sync(focus_);
    // The background is painted under the controls, so they are painted again after it.
    RedrawWindow(window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

bool SkinnedWindow::HandleSkinned(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Going through short keeps coordinates left of or above the client area negative, as they
    // come while the mouse is captured.
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    result = 0;
    switch (message) {
    case WM_PAINT: {
        PaintDc dc(window());
        if (frame_) frame_->Paint(dc.get());
        return true;
    }
    case WM_ERASEBKGND:
        result = 1;  // the background is painted whole
        return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, kFaceGrey);
        COLORREF text = 0;
        if (host_ && host_->TextColorFor(reinterpret_cast<HWND>(lParam), text))
            SetTextColor(dc, text);
        // The host's brush fills the control behind its text.
        result = host_ ? reinterpret_cast<LRESULT>(host_->background()) : 0;
        return true;
    }
    case WM_SETCURSOR:
        if (host_ && host_->IsLink(reinterpret_cast<HWND>(wParam))) {
            SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32649)));  // the hand
            result = TRUE;
            return true;
        }
        return false;
    case WM_NOTIFY:
        return host_ && host_->OnNotify(lParam);
    case WM_COMMAND:
        // Enter and Escape reach OnEnter and OnEscape only when the host did not claim the command
        // itself.
        if (!host_ || !host_->OnCommand(wParam, lParam)) {
            if (LOWORD(wParam) == IDOK) OnEnter();
            if (LOWORD(wParam) == IDCANCEL) OnEscape();
        }
        // Runs after every command, whether the host handled it or not.
        Refresh();
        return true;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
        // Moves and presses are always reported handled, so DefWindowProc never sees them on the
        // background.
        if (frame_) frame_->OnMouse(message, x, y);
        return true;
    case WM_LBUTTONUP:
        if (frame_ && frame_->OnMouse(message, x, y)) {
            OnCloseGlyph();
            Refresh();
        }
        return true;
    default:
        return false;
    }
}

}  // namespace nf
