// Where the custom-drawn parts of the interface draw: the buttons, the skins, the close glyphs,
// the tab strip. On Windows it is GDI on a memory bitmap; on the host a raster whose pixels a
// test can read (text is recorded there, not rasterised).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/look.h"

namespace nf {

using Color = std::uint32_t;  // 0x00BBGGRR: red in the low byte

constexpr Color Rgb(int red, int green, int blue) {
    return Color(red) | Color(green) << 8 | Color(blue) << 16;
}
constexpr int RedOf(Color c) { return int(c & 0xFF); }
constexpr int GreenOf(Color c) { return int((c >> 8) & 0xFF); }
constexpr int BlueOf(Color c) { return int((c >> 16) & 0xFF); }

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// Right and bottom are outside the rectangle, as in Win32.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    Rect Inflate(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
    bool Contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    bool operator==(const Rect&) const = default;
};

// By default the dialog font.
struct FontSpec {
    std::string name{kDialogFontName};
    double points = kDialogFontPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

// DrawTextA flags the program uses.
constexpr std::uint32_t kDtCenter = 0x1;
constexpr std::uint32_t kDtVCenter = 0x4;
constexpr std::uint32_t kDtSingleLine = 0x20;
constexpr std::uint32_t kDtWordBreak = 0x10;
constexpr std::uint32_t kDtCalcRect = 0x400;

// A window region: the rectangle or the inscribed ellipse, less single pixels.
struct Region {
    Rect bounds;
    bool ellipse = false;
    std::vector<Point> removed;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void Fill(const Rect& rect, Color color) = 0;
    // A one-pixel border just inside the rectangle.
    virtual void Frame(const Rect& rect, Color color) = 0;
    // From the first point to the second, the second excluded.
    virtual void Line(Point from, Point to, Color color) = 0;
    virtual void SetPixel(Point at, Color color) = 0;
    virtual Color GetPixel(Point at) const = 0;
    virtual void Ellipse(const Rect& rect, Color pen, int penWidth, Color fill) = 0;
    virtual void FocusRect(const Rect& rect) = 0;

    virtual void SetFont(const FontSpec& font) = 0;
    // DT_CALCRECT: the box the text needs when laid out in the given one.
    virtual Rect MeasureText(const std::string& text, const Rect& box, std::uint32_t flags) = 0;
    // On a transparent background; "&" marks the access key, "&&" shows one "&".
    virtual void Text(const std::string& text, const Rect& box, Color color,
                      std::uint32_t flags) = 0;
};

}  // namespace nf
