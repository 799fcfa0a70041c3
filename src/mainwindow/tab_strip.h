// The tab strip above the option pages: drawn with plain lines and text in the grey of the
// window's skin rather than with a tab control. Everything here is in pixels, so the strip
// looks the same at any screen resolution; only positions a caller holds in twips need
// converting first.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ui/canvas.h"
#include "ui/controls.h"

namespace nf {

constexpr int kTabCount = 7;
extern const std::array<std::string_view, kTabCount> kTabCaptions;

constexpr Color kTabFace = kFaceGrey;
constexpr Color kTabHighlight = 0xFFFFFF;
constexpr Color kTabShadow = 0x808080;
constexpr Color kTabBlack = 0x000000;

// Fixed measures, in pixels: the band the tabs lie in, the first tab's left edge, the room
// around a caption and the gap between two tabs.
constexpr int kTabBandTop = 3;
constexpr int kTabBandBottom = 21;
constexpr int kFirstTabLeft = 3;
constexpr int kCaptionMargin = 8;
constexpr int kTabGap = 1;

// Twips per pixel, rounded to a whole number: 15 at 96 DPI, 12 at 120 DPI.
int TwipsPerPixel(int dpi);
// A position held in twips, in pixels of a screen with p twips per pixel.
int TwipsToPixels(int twips, int twipsPerPixel);

// The picture box the strip is drawn on. Tag holds the selected tab as decimal text.
struct PictureBox : Control {
    std::string Tag;
    bool border = true;
    FontSpec font;
    Color backColor = kTabFace;
};

// One page of the options, shown below the strip.
struct PageContainer : Control {
    Point position;
    bool border = true;
};

struct TabSpan {
    int left = 0, right = 0;  // the right edge is the tab's last column
};
using TabLayout = std::array<TabSpan, kTabCount>;

// Each tab is as wide as its caption in the canvas's current font plus both margins.
TabLayout LayoutTabs(Canvas& canvas);
// The tab under a press (1 to 7), or 0 when the press is outside the band or past the last
// tab. A press left of the first tab counts for it, one in the gap before a tab for that tab.
int TabAt(const TabLayout& tabs, Point press);
// Draws the whole strip with the given tab raised.
void PaintTabStrip(Canvas& canvas, const TabLayout& tabs, int selected);

}  // namespace nf
