#include "ui/skin.h"

namespace nf {

namespace {

Color Mix(Color from, Color to, int step, int steps) {
    auto channel = [&](int a, int b) { return a + (b - a) * step / (steps > 0 ? steps : 1); };
    return Rgb(channel(RedOf(from), RedOf(to)), channel(GreenOf(from), GreenOf(to)),
               channel(BlueOf(from), BlueOf(to)));
}

}  // namespace

void DrawSkin(Canvas& canvas, const std::string& title) {
    const int w = canvas.Width(), h = canvas.Height();
    // Body: a fine checker of two light greys.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) canvas.SetPixel({x, y}, (x + y) % 2 ? kSkinBody2 : kSkinBody1);

    // Bar right of the title tab: light grey to white, top to bottom.
    for (int y = 1; y < kSkinTabHeight + 1; ++y)
        canvas.Line({1, y}, {w - 1, y},
                    Mix(Rgb(0xC8, 0xC8, 0xC8), Rgb(0xFF, 0xFF, 0xFF), y, kSkinTabHeight));
    canvas.Line({1, kSkinTabHeight + 1}, {w - 1, kSkinTabHeight + 1}, Rgb(0x80, 0x80, 0x80));

    // Title tab: about four fifths of the width, blue gradient, slanted right edge.
    const int tabRight = w * 4 / 5;
    for (int y = 1; y <= kSkinTabHeight; ++y) {
        Color c = Mix(kSkinTabLight, kSkinTabDark, y - 1, kSkinTabHeight - 1);
        int right = tabRight + (kSkinTabHeight - y);  // leans right towards the top
        canvas.Line({1, y}, {right, y}, c);
    }
    canvas.SetFont({std::string(kDialogFontName), kDialogFontPoints, true});
    Rect titleBox{10, 1, tabRight - 4, kSkinTabHeight + 1};
    canvas.Text(title, titleBox.Offset(1, 1), Rgb(0x10, 0x20, 0x40), kDtVCenter | kDtSingleLine);
    canvas.Text(title, titleBox, Rgb(0xFF, 0xFF, 0xFF), kDtVCenter | kDtSingleLine);

    // Close box behind the glyph.
    Rect box{GlyphLeft(w) - 2, kGlyphTop - 2, GlyphLeft(w) + kGlyphWidth + 2,
             kGlyphTop + kGlyphHeight + 2};
    canvas.Frame(box, Rgb(0x80, 0x80, 0x80));

    // Blue left edge, three pixels wide, below the tab.
    canvas.Fill({1, kSkinTabHeight + 2, 4, h - 1}, kSkinTabDark);
    canvas.Frame({0, 0, w, h}, kSkinOutline);
}

void DrawCloseGlyph(Canvas& canvas, Point at, GlyphLook look) {
    const Color top = Rgb(0xF4, 0xF4, 0xF4), bottom = Rgb(0xB8, 0xB8, 0xB8);
    for (int y = 0; y < kGlyphHeight; ++y) {
        Color c = look == GlyphLook::Pressed ? Mix(bottom, top, y, kGlyphHeight - 1)
                                             : Mix(top, bottom, y, kGlyphHeight - 1);
        canvas.Line({at.x, at.y + y}, {at.x + kGlyphWidth, at.y + y}, c);
    }
    canvas.Frame({at.x, at.y, at.x + kGlyphWidth, at.y + kGlyphHeight}, Rgb(0x70, 0x70, 0x70));
    Color cross = look == GlyphLook::Normal ? Rgb(0x50, 0x50, 0x50) : kGlyphBlue;
    // A two-pixel-wide cross from corner to corner of the inner 7 x 7 square.
    const int x0 = at.x + 4, y0 = at.y + 3;
    for (int i = 0; i < 7; ++i) {
        canvas.SetPixel({x0 + i, y0 + i}, cross);
        canvas.SetPixel({x0 + i + 1, y0 + i}, cross);
        canvas.SetPixel({x0 + 6 - i, y0 + i}, cross);
        canvas.SetPixel({x0 + 7 - i, y0 + i}, cross);
    }
}

}  // namespace nf
