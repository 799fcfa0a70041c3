// The chrome of a borderless skinned window: the skin behind it, the close glyph with its
// three looks and its click rule, and moving the window by dragging its background.
#pragma once

#include <string>

#include "platform/win32/windows_lean.h"
#include "ui/skin.h"
#include "ui/win32/gdi_canvas.h"

namespace nf {

class SkinFrame {
public:
    SkinFrame(HWND window, const std::string& title, int width, int height);

    // The window's background image; parts drawn on it stay until drawn over.
    GdiCanvas& canvas() { return canvas_; }
    void Paint(HDC dc) { canvas_.CopyTo(dc); }
    // Mouse messages on the background. Returns true when the close glyph was clicked: pressed
    // and released on it. A left press elsewhere moves the window as its caption would.
    bool OnMouse(UINT message, int x, int y);
    void ResetGlyph() { SetLook(GlyphLook::Normal); }

private:
    void SetLook(GlyphLook look);
    bool OnGlyph(int x, int y) const;

    HWND window_;
    GdiCanvas canvas_;
    GlyphLook look_ = GlyphLook::Normal;
    bool pressedOnGlyph_ = false;
};

// Centres a window of this size on the screen's work area.
POINT CentredOnScreen(int width, int height);

}  // namespace nf
