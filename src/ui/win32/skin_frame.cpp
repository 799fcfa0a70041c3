/*
 * Draws the skin and the close glyph into an off-screen canvas once, at construction. After that
 * only the glyph's small rectangle is redrawn and invalidated as its look changes, and Paint
 * copies the whole canvas. A click counts only when the left button goes down on the glyph and
 * comes up on it. Capture is held in between, so the release still arrives when the pointer has
 * left the window.
 */
#include "ui/win32/skin_frame.h"

namespace nf {

SkinFrame::SkinFrame(HWND window, const std::string& title, int width, int height)
    : window_(window), canvas_(width, height) {
    DrawSkin(canvas_, title);
    DrawCloseGlyph(canvas_, {GlyphLeft(width), kGlyphTop}, GlyphLook::Normal);
}

bool SkinFrame::OnGlyph(int x, int y) const {
    int left = GlyphLeft(canvas_.Width());
    return x >= left && x < left + kGlyphWidth && y >= kGlyphTop && y < kGlyphTop + kGlyphHeight;
}

void SkinFrame::SetLook(GlyphLook look) {
    // Redrawing only when the look changes keeps each mouse move from invalidating the glyph
    // again.
    if (look == look_) return;
    look_ = look;
    DrawCloseGlyph(canvas_, {GlyphLeft(canvas_.Width()), kGlyphTop}, look);
    RECT r{GlyphLeft(canvas_.Width()), kGlyphTop, GlyphLeft(canvas_.Width()) + kGlyphWidth,
           kGlyphTop + kGlyphHeight};
    InvalidateRect(window_, &r, FALSE);
}

bool SkinFrame::OnMouse(UINT message, int x, int y) {
    bool onGlyph = OnGlyph(x, y);
    switch (message) {
    case WM_MOUSEMOVE:
        // While the button is held from a press on the glyph, leaving it shows Normal and coming
        // back shows Pressed, because capture keeps the moves coming.
        SetLook(onGlyph ? (pressedOnGlyph_ ? GlyphLook::Pressed : GlyphLook::Hover)
                        : GlyphLook::Normal);
        return false;
    case WM_LBUTTONDOWN:
        if (onGlyph) {
            pressedOnGlyph_ = true;
            SetCapture(window_);
            SetLook(GlyphLook::Pressed);
        } else {
            // A caption press sent to the window lets the system's own move loop drag it, which
            // needs the mouse free.
            ReleaseCapture();
            SendMessageA(window_, WM_NCLBUTTONDOWN, HTCAPTION, 0);
        }
        return false;
    case WM_LBUTTONUP: {
        if (!pressedOnGlyph_) return false;
        pressedOnGlyph_ = false;
        ReleaseCapture();
        SetLook(GlyphLook::Normal);
        // A release off the glyph still ends the press but is not a click.
        return onGlyph;
    }
    default:
        return false;
    }
}

POINT CentredOnScreen(int width, int height) {
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // For a 1024x738 work area at 0,0 and a 400x300 window this gives 312,219.
    return {work.left + (work.right - work.left - width) / 2,
            work.top + (work.bottom - work.top - height) / 2};
}

}  // namespace nf
