// A small bitmap held as colours, row by row from the top. Buttons draw pictures pixel by pixel,
// so a picture is plain data; an icon becomes one by being drawn on a bitmap filled with the
// button's mask colour.
#pragma once

#include <cstddef>
#include <vector>

#include "ui/canvas.h"

namespace nf {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    Picture() = default;
    Picture(int w, int h, Color fill = 0)
        : width(w > 0 && h > 0 ? w : 0),
          height(w > 0 && h > 0 ? h : 0),
          pixels(std::size_t(width) * std::size_t(height), fill) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    Color At(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
    void Set(int x, int y, Color c) { pixels[std::size_t(y * width + x)] = c; }
    bool operator==(const Picture&) const = default;
};

}  // namespace nf
