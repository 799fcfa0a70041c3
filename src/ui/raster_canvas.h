// A canvas in memory: a W x H pixel buffer that tests read pixel by pixel. Text is not
// rasterised; each Text call is recorded with its box, colour, flags and font, and so are the
// dotted focus rectangles. A fill that covers a recorded text or focus rectangle erases it, as
// painting over it would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/canvas.h"

namespace nf {

class RasterCanvas : public Canvas {
public:
    // The deterministic text metrics: every shown character is this wide, every line this tall.
    static constexpr int kCharWidth = 6;
    static constexpr int kLineHeight = 13;

    struct TextCall {
        std::string text;
        Rect box;
        Color color = 0;
        std::uint32_t flags = 0;
        FontSpec font;
    };

    RasterCanvas(int width, int height, Color background = 0);
    // New size; every pixel becomes the background, the records are dropped.
    void Resize(int width, int height, Color background = 0);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Fill(const Rect& rect, Color color) override;
    void Frame(const Rect& rect, Color color) override;
    void Line(Point from, Point to, Color color) override;
    void SetPixel(Point at, Color color) override;
    Color GetPixel(Point at) const override;
    void Ellipse(const Rect& rect, Color pen, int penWidth, Color fill) override;
    void FocusRect(const Rect& rect) override;
    void SetFont(const FontSpec& font) override { font_ = font; }
    Rect MeasureText(const std::string& text, const Rect& box, std::uint32_t flags) override;
    void Text(const std::string& text, const Rect& box, Color color, std::uint32_t flags) override;

    // The text as shown: "&&" becomes "&", a single "&" disappears.
    static std::string WithoutPrefixes(const std::string& text);

    const FontSpec& font() const { return font_; }
    std::vector<TextCall> texts;
    std::vector<Rect> focusRects;

private:
    bool Inside(Point p) const { return p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_; }

    int width_ = 0, height_ = 0;
    std::vector<Color> pixels_;
    FontSpec font_;
};

}  // namespace nf
