/*
 * Implements the in-memory canvas. Pixel operations write a row-major buffer and are clipped to
 * its bounds, while text and focus rectangles are only recorded. Fill is the one operation that
 * also prunes those records: it drops each text or focus rectangle whose visible part it covers
 * entirely. MeasureText strips access-key prefixes, splits the text into lines and can word-wrap
 * them, then turns characters and lines into pixels with fixed metrics.
 */
#include "ui/raster_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace nf {

namespace {

// Intersects with the canvas bounds; a rectangle lying outside comes back empty (right <= left or
// bottom <= top), so Fill's loops do nothing.
Rect Clip(const Rect& rect, int width, int height) {
    return {std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width),
            std::min(rect.bottom, height)};
}

// An empty inner rectangle counts as covered, so a record lying wholly off the canvas (clipped to
// empty) is erased by any fill with area.
bool Covers(const Rect& outer, const Rect& inner) {
    if (inner.Width() <= 0 || inner.Height() <= 0) return true;
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Greedy word wrapping on blanks; a word longer than the width keeps a line of its own, as
// DrawText does without DT_EDITCONTROL.
std::vector<std::string> WrapLine(const std::string& line, int maxChars) {
    // Runs of blanks collapse, and a line of only blanks still yields one empty string, so it
    // counts toward the height. Example: "ab cd ef" with maxChars 5 gives "ab cd" (exactly 5) and
    // then "ef".
    std::vector<std::string> out;
    std::istringstream words(line);
    std::string word, current;
    while (words >> word) {
        if (current.empty()) {
            current = word;
        } else if (int(current.size() + 1 + word.size()) <= maxChars) {
            current += ' ' + word;
        } else {
            out.push_back(current);
            current = word;
        }
    }
    out.push_back(current);
    return out;
}

}  // namespace

RasterCanvas::RasterCanvas(int width, int height, Color background) {
    Resize(width, height, background);
}

void RasterCanvas::Resize(int width, int height, Color background) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(std::size_t(width_) * std::size_t(height_), background);
    texts.clear();
    focusRects.clear();
}

void RasterCanvas::Fill(const Rect& rect, Color color) {
    Rect r = Clip(rect, width_, height_);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) pixels_[std::size_t(y * width_ + x)] = color;
    // Records are pruned only for a fill with area; otherwise an empty or off-canvas fill would
    // erase every empty record through Covers.
    if (r.Width() <= 0 || r.Height() <= 0) return;
    std::erase_if(texts,
                  [&](const TextCall& t) { return Covers(r, Clip(t.box, width_, height_)); });
    std::erase_if(focusRects, [&](const Rect& f) { return Covers(r, Clip(f, width_, height_)); });
}

void RasterCanvas::Frame(const Rect& rect, Color color) {
    // The border goes through SetPixel, so the parts outside the canvas are dropped pixel by
    // pixel.
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    for (int x = rect.left; x < rect.right; ++x) {
        SetPixel({x, rect.top}, color);
        SetPixel({x, rect.bottom - 1}, color);
    }
    for (int y = rect.top; y < rect.bottom; ++y) {
        SetPixel({rect.left, y}, color);
        SetPixel({rect.right - 1, y}, color);
    }
}

// The minor axis rounded to the nearest pixel at each step of the major one, the last point left
// out as LineTo does.
void RasterCanvas::Line(Point from, Point to, Color color) {
    int dx = to.x - from.x, dy = to.y - from.y;
    // Each step advances the longer axis by exactly one pixel, and equal end points draw nothing.
    // Example: (0,0) to (4,2) paints (0,0), (1,1), (2,1) and (3,2).
    int steps = std::max(std::abs(dx), std::abs(dy));
    for (int i = 0; i < steps; ++i) {
        double t = double(i) / steps;
        SetPixel({from.x + int(std::floor(dx * t + 0.5)), from.y + int(std::floor(dy * t + 0.5))},
                 color);
    }
}

void RasterCanvas::SetPixel(Point at, Color color) {
    if (Inside(at)) pixels_[std::size_t(at.y * width_ + at.x)] = color;
}

Color RasterCanvas::GetPixel(Point at) const {
    // Reads outside the buffer return the all-bits-set colour instead of indexing past it.
    return Inside(at) ? pixels_[std::size_t(at.y * width_ + at.x)] : Color(0xFFFFFFFF);
}

// Pixel centres inside the inscribed ellipse are painted; those less than the pen width from its
// edge take the pen colour.
void RasterCanvas::Ellipse(const Rect& rect, Color pen, int penWidth, Color fill) {
    double cx = (rect.left + rect.right) / 2.0, cy = (rect.top + rect.bottom) / 2.0;
    double rx = rect.Width() / 2.0, ry = rect.Height() / 2.0;
    if (rx <= 0 || ry <= 0) return;
    // The inner ellipse has both radii shrunk by the pen width; when the pen is at least as wide
    // as a radius there is no inner part and every painted pixel takes the pen colour.
    double irx = rx - penWidth, iry = ry - penWidth;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            // Pixel centres are tested, hence the half-pixel offset.
            double px = x + 0.5 - cx, py = y + 0.5 - cy;
            if ((px * px) / (rx * rx) + (py * py) / (ry * ry) > 1.0) continue;
            bool inner =
                irx > 0 && iry > 0 && (px * px) / (irx * irx) + (py * py) / (iry * iry) <= 1.0;
            SetPixel({x, y}, inner ? fill : pen);
        }
    }
}

void RasterCanvas::FocusRect(const Rect& rect) { focusRects.push_back(rect); }

std::string RasterCanvas::WithoutPrefixes(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
        } else if (i + 1 < text.size()) {
            out += text[++i];  // "&&" shows one "&"; "&x" shows the key letter
        }
    }
    return out;
}

Rect RasterCanvas::MeasureText(const std::string& text, const Rect& box, std::uint32_t flags) {
    std::string shown = WithoutPrefixes(text);
    // Text that shows nothing measures as a zero-size box at the box's top-left, without even one
    // line's height.
    if (shown.empty()) return {box.left, box.top, box.left, box.top};
    std::vector<std::string> lines;
    if (flags & kDtSingleLine) {
        lines.push_back(shown);
    } else {
        std::istringstream in(shown);
        std::string line;
        // The wrap width in characters, at least one so a box narrower than one character still
        // wraps word by word; a 40-pixel box holds 40 / 6 = 6 characters.
        int maxChars = std::max(box.Width() / kCharWidth, 1);
        while (std::getline(in, line)) {
            // getline splits on '\n' only, so a CRLF ending would leave a '\r' counted as a shown
            // character.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (flags & kDtWordBreak) {
                for (auto& part : WrapLine(line, maxChars)) lines.push_back(part);
            } else {
                lines.push_back(line);
            }
        }
    }
    std::size_t widest = 0;
    for (const auto& line : lines) widest = std::max(widest, line.size());
    // Two lines of 5 and 8 characters in a box at (2,3) measure (2,3)-(50,29). The result may
    // extend past the given box.
    return {box.left, box.top, box.left + int(widest) * kCharWidth,
            box.top + int(lines.size()) * kLineHeight};
}

void RasterCanvas::Text(const std::string& text, const Rect& box, Color color,
                        std::uint32_t flags) {
    // The text is kept with its '&' prefixes and with the font set last.
    texts.push_back({text, box, color, flags, font_});
}

}  // namespace nf
