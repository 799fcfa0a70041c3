/*
 * Draws on a 32-bit top-down DIB section selected into a memory DC: shapes and text go through
 * GDI, while SetPixel and GetPixel read and write the bitmap's bits directly. CopyTo then blits
 * the whole image to a window's DC. The constructor builds the DC and the bitmap that every other
 * method draws on. Each drawing call makes its own pen or brush and deletes it before returning. A
 * font set by SetFont stays selected until the next SetFont or the canvas's end.
 */
#include "ui/win32/gdi_canvas.h"

#include <cmath>

#include "ui/colors.h"

namespace nf {

namespace {
COLORREF Ref(Color c) { return static_cast<COLORREF>(c); }
RECT ToRect(const Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }
}  // namespace

HFONT CreateFontFor(const FontSpec& font) {
    int dpi = GetDeviceCaps(ScopedWindowDc(nullptr).get(), LOGPIXELSY);
    // A negative height asks GDI for the character height rather than the cell height. For
    // example, 10 points at 96 dpi gives 10 * 96 / 72 = 13.33, which rounds to 13, so the height
    // is -13.
    int height = -static_cast<int>(RoundHalfAway(font.points * dpi / 72.0));
    return CreateFontA(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic,
                       font.underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       font.name.c_str());
}

GdiCanvas::GdiCanvas(int width, int height)
    : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    // Row 0 is the top, so pixel (x, y) sits at index y * width + x. For example, (3, 2) on a
    // 10-wide canvas is index 23.
    info.bmiHeader.biHeight = -height_;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    {
        // The screen DC is needed only to make the memory DC and the DIB, and it is released when
        // this block ends.
        ScopedWindowDc screen(nullptr);
        dc_.Reset(CreateCompatibleDC(screen.get()));
        bitmap_.Reset(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    }
    bits_ = static_cast<std::uint32_t*>(bits);
    // This selection lasts for the canvas's life; without it, drawing on dc_ would not reach
    // bits_.
    bitmapSelected_.emplace(dc_.get(), bitmap_.get());
    SetBkMode(dc_.get(), TRANSPARENT);
}

void GdiCanvas::Fill(const Rect& rect, Color color) {
    RECT r = ToRect(rect);
    ScopedGdi<HBRUSH> brush(CreateSolidBrush(Ref(color)));
    FillRect(dc_.get(), &r, brush.get());
}

void GdiCanvas::Frame(const Rect& rect, Color color) {
    RECT r = ToRect(rect);
    ScopedGdi<HBRUSH> brush(CreateSolidBrush(Ref(color)));
    FrameRect(dc_.get(), &r, brush.get());
}

void GdiCanvas::Line(Point from, Point to, Color color) {
    ScopedGdi<HPEN> pen(CreatePen(PS_SOLID, 1, Ref(color)));
    ScopedSelect selected(dc_.get(), pen.get());
    MoveToEx(dc_.get(), from.x, from.y, nullptr);
    LineTo(dc_.get(), to.x, to.y);
}

void GdiCanvas::SetPixel(Point at, Color color) {
    // Points outside the bitmap, or a DIB whose creation failed, are ignored.
    if (at.x < 0 || at.y < 0 || at.x >= width_ || at.y >= height_ || !bits_) return;
    // Flushes batched GDI drawing so the write lands after it, not under it.
    GdiFlush();
    // DIB pixels are 0x00RRGGBB; colours are 0x00BBGGRR.
    bits_[at.y * width_ + at.x] = std::uint32_t(BlueOf(color)) |
                                  std::uint32_t(GreenOf(color)) << 8 |
                                  std::uint32_t(RedOf(color)) << 16;
}

Color GdiCanvas::GetPixel(Point at) const {
    // Out of range answers 0.
    if (at.x < 0 || at.y < 0 || at.x >= width_ || at.y >= height_ || !bits_) return 0;
    GdiFlush();
    std::uint32_t p = bits_[at.y * width_ + at.x];
    // For example, p = 0x00112233 gives red 0x11, green 0x22 and blue 0x33.
    return Rgb(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF));
}

void GdiCanvas::Ellipse(const Rect& rect, Color pen, int penWidth, Color fill) {
    ScopedGdi<HPEN> p(CreatePen(PS_SOLID, penWidth, Ref(pen)));
    ScopedGdi<HBRUSH> b(CreateSolidBrush(Ref(fill)));
    // These are declared after p and b, so they are destroyed first: pen and brush are deselected
    // before being deleted.
    ScopedSelect penSelected(dc_.get(), p.get()), brushSelected(dc_.get(), b.get());
    ::Ellipse(dc_.get(), rect.left, rect.top, rect.right, rect.bottom);
}

void GdiCanvas::FocusRect(const Rect& rect) {
    RECT r = ToRect(rect);
    DrawFocusRect(dc_.get(), &r);
}

void GdiCanvas::SetFont(const FontSpec& font) {
    ScopedGdi<HFONT> created(CreateFontFor(font));
    // The first call records the DC's own font so it can be restored at the end. Later calls only
    // swap the selection.
    if (fontSelected_)
        SelectObject(dc_.get(), created.get());
    else
        fontSelected_.emplace(dc_.get(), created.get());
    font_ = std::move(created);  // the previous font, no longer selected, goes
}

Rect GdiCanvas::MeasureText(const std::string& text, const Rect& box, std::uint32_t flags) {
    RECT r = ToRect(box);
    // DT_CALCRECT makes DrawTextA only compute the text's extent into r, without drawing.
    DrawTextA(dc_.get(), text.c_str(), static_cast<int>(text.size()), &r, flags | DT_CALCRECT);
    return {r.left, r.top, r.right, r.bottom};
}

void GdiCanvas::Text(const std::string& text, const Rect& box, Color color, std::uint32_t flags) {
    RECT r = ToRect(box);
    // The background stays untouched because the constructor set TRANSPARENT mode.
    SetTextColor(dc_.get(), Ref(color));
    DrawTextA(dc_.get(), text.c_str(), static_cast<int>(text.size()), &r, flags);
}

void GdiCanvas::CopyTo(HDC target, int x, int y) const {
    BitBlt(target, x, y, width_, height_, dc_.get(), 0, 0, SRCCOPY);
}

}  // namespace nf
