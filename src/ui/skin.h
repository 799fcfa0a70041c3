// The look of the program's borderless windows, drawn by code: the skin behind every dialog and
// the three looks of its close glyph.
#pragma once

#include <string>

#include "ui/canvas.h"

namespace nf {

// The close glyph's size and place: 15 x 13 pixels, 5 pixels from the top, in the close box
// the skin draws at the top right.
constexpr int kGlyphWidth = 15;
constexpr int kGlyphHeight = 13;
constexpr int kGlyphTop = 5;
inline int GlyphLeft(int windowWidth) { return windowWidth - kGlyphWidth - 6; }

enum class GlyphLook { Normal, Hover, Pressed };

// The skin of a window of the given size, with its title in the title tab.
void DrawSkin(Canvas& canvas, const std::string& title);
// The close glyph with its top-left corner at the given point.
void DrawCloseGlyph(Canvas& canvas, Point at, GlyphLook look);

constexpr Color kSkinOutline = Rgb(0x1C, 0x1C, 0x1C);
constexpr Color kSkinTabLight = Rgb(0x84, 0xA4, 0xD4);
constexpr Color kSkinTabDark = Rgb(0x2C, 0x4C, 0x8C);
constexpr Color kSkinBody1 = Rgb(0xB4, 0xB4, 0xB4);
constexpr Color kSkinBody2 = Rgb(0xBC, 0xBC, 0xBC);
constexpr Color kGlyphBlue = Rgb(0x38, 0x5E, 0x99);
constexpr int kSkinTabHeight = 21;

}  // namespace nf
