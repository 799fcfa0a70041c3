// The canvas on Windows: GDI drawing on a memory bitmap, copied to the window when painted.
#pragma once

#include <optional>

#include "platform/win32/scoped_handle.h"
#include "platform/win32/windows_lean.h"
#include "ui/canvas.h"

namespace nf {

class GdiCanvas : public Canvas {
public:
    GdiCanvas(int width, int height);
    GdiCanvas(const GdiCanvas&) = delete;
    GdiCanvas& operator=(const GdiCanvas&) = delete;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Fill(const Rect& rect, Color color) override;
    void Frame(const Rect& rect, Color color) override;
    void Line(Point from, Point to, Color color) override;
    void SetPixel(Point at, Color color) override;
    Color GetPixel(Point at) const override;
    void Ellipse(const Rect& rect, Color pen, int penWidth, Color fill) override;
    void FocusRect(const Rect& rect) override;
    void SetFont(const FontSpec& font) override;
    Rect MeasureText(const std::string& text, const Rect& box, std::uint32_t flags) override;
    void Text(const std::string& text, const Rect& box, Color color, std::uint32_t flags) override;

    HDC dc() const { return dc_.get(); }
    // Copies the image to a window's device context.
    void CopyTo(HDC target, int x = 0, int y = 0) const;

private:
    int width_, height_;
    // Declared in the order they are made; freed the other way round, each object deselected
    // before it is deleted.
    ScopedMemoryDc dc_;
    ScopedGdi<HBITMAP> bitmap_;
    std::optional<ScopedSelect> bitmapSelected_;
    std::uint32_t* bits_ = nullptr;  // top-down 32-bit pixels, 0x00RRGGBB
    ScopedGdi<HFONT> font_;
    std::optional<ScopedSelect> fontSelected_;  // puts the DC's own font back at the end
};

// A GDI font for a font description, at the screen's resolution. The caller deletes it.
HFONT CreateFontFor(const FontSpec& font);

}  // namespace nf
