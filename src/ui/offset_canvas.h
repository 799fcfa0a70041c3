// A part of a canvas seen as a canvas of its own, its origin at the part's top-left corner.
#pragma once

#include "ui/canvas.h"

namespace nf {

// Presents a rectangle of another canvas as a canvas of its own. Every drawing call shifts its
// rectangles and points by the part's top-left corner and hands them to the base canvas. Nothing
// is clipped to the part, so drawing outside it reaches the base's pixels beyond the part.
class OffsetCanvas : public Canvas {
public:
    OffsetCanvas(Canvas& base, const Rect& part) : base_(base), part_(part) {}
    int Width() const override { return part_.Width(); }
    int Height() const override { return part_.Height(); }
    void Fill(const Rect& r, Color c) override { base_.Fill(Move(r), c); }
    void Frame(const Rect& r, Color c) override { base_.Frame(Move(r), c); }
    void Line(Point a, Point b, Color c) override { base_.Line(Move(a), Move(b), c); }
    void SetPixel(Point p, Color c) override { base_.SetPixel(Move(p), c); }
    Color GetPixel(Point p) const override { return base_.GetPixel(Move(p)); }
    void Ellipse(const Rect& r, Color pen, int width, Color fill) override {
        base_.Ellipse(Move(r), pen, width, fill);
    }
    void FocusRect(const Rect& r) override { base_.FocusRect(Move(r)); }
    // A font carries no coordinates, so it goes to the base unchanged.
    void SetFont(const FontSpec& f) override { base_.SetFont(f); }
    Rect MeasureText(const std::string& t, const Rect& box, std::uint32_t flags) override {
        // The base measures in its own coordinates, so the result is shifted back: a part at
        // (10,5) whose text measures (10,5)-(40,18) on the base reports (0,0)-(30,13).
        return base_.MeasureText(t, Move(box), flags).Offset(-part_.left, -part_.top);
    }
    void Text(const std::string& t, const Rect& box, Color c, std::uint32_t flags) override {
        base_.Text(t, Move(box), c, flags);
    }

private:
    Rect Move(const Rect& r) const { return r.Offset(part_.left, part_.top); }
    Point Move(Point p) const { return {p.x + part_.left, p.y + part_.top}; }
    Canvas& base_;
    Rect part_;
};

}  // namespace nf
