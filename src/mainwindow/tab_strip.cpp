#include "mainwindow/tab_strip.h"

#include <charconv>

#include "mainwindow/frm_shutdown.h"
#include "platform/probes.h"

namespace nf {

const std::array<std::string_view, kTabCount> kTabCaptions = {
    "General", "Activity", "Batch", "Hot Key", "Password", "Show Actions", "Privacy"};

namespace {

Rect CaptionSize(Canvas& canvas, std::string_view caption) {
    return canvas.MeasureText(std::string(caption), {0, 0, canvas.Width(), canvas.Height()},
                              kDtSingleLine | kDtCalcRect);
}

void Caption(Canvas& canvas, std::string_view caption, int x, int yOffset) {
    Rect size = CaptionSize(canvas, caption);
    // Centred in the band from the top of the box; an unselected tab sits 2 pixels lower.
    int y = yOffset + (kTabBandBottom - size.Height()) / 2;
    canvas.Text(std::string(caption), {x, y, x + size.Width(), y + size.Height()}, kTabBlack,
                kDtSingleLine);
}

}  // namespace

int TwipsPerPixel(int dpi) { return (1440 + dpi / 2) / dpi; }

int TwipsToPixels(int twips, int twipsPerPixel) { return twips / twipsPerPixel; }

TabLayout LayoutTabs(Canvas& canvas) {
    TabLayout tabs;
    int left = kFirstTabLeft;
    for (int k = 0; k < kTabCount; ++k) {
        int width = CaptionSize(canvas, kTabCaptions[k]).Width() + 2 * kCaptionMargin;
        tabs[k] = {left, left + width};
        left += width + kTabGap;
    }
    return tabs;
}

int TabAt(const TabLayout& tabs, Point press) {
    if (press.y > kTabBandBottom || press.y < kTabBandTop) return 0;
    for (int k = 0; k < kTabCount; ++k)
        if (tabs[k].right + kTabGap > press.x) return k + 1;
    return 0;
}

void PaintTabStrip(Canvas& canvas, const TabLayout& tabs, int selected) {
    const int W = canvas.Width(), H = canvas.Height();
    const int top = kTabBandTop, bottom = kTabBandBottom;
    canvas.Fill({0, 0, W, H}, kTabFace);

    // The unselected tabs from right to left, so each left edge lies over its neighbour.
    for (int k = kTabCount; k >= 1; --k) {
        if (k == selected) continue;
        const int L = tabs[k - 1].left, R = tabs[k - 1].right;
        canvas.Line({L + 1, bottom}, {L + 1, top}, kTabHighlight);
        canvas.Line({L + 2, top}, {R - 1, top}, kTabHighlight);
        canvas.Line({R - 1, bottom}, {R - 1, top}, kTabShadow);
        canvas.Line({R, bottom}, {R, top + 1}, kTabBlack);
        Caption(canvas, kTabCaptions[k - 1], L + kCaptionMargin, 2);
    }

    // The page panel below the band.
    canvas.Line({1, bottom}, {W, bottom}, kTabHighlight);
    canvas.Line({0, bottom}, {0, H}, kTabHighlight);
    canvas.Line({0, H - 1}, {W, H - 1}, kTabBlack);
    canvas.Line({W - 1, bottom}, {W - 1, H - 1}, kTabBlack);
    canvas.Line({1, H - 2}, {W - 1, H - 2}, kTabShadow);
    canvas.Line({W - 2, bottom + 1}, {W - 2, H - 2}, kTabShadow);

    // The selected tab, 3 pixels wider on each side and reaching up to the second row; its
    // face covers the panel's top edge so that tab and page read as one.
    if (selected < 1 || selected > kTabCount) return;
    const TabSpan& s = tabs[selected - 1];
    const int l = s.left - 3, r = s.right + 3;
    canvas.Fill({l + 1, 1, r - 1, bottom + 1}, kTabFace);
    canvas.Line({l, bottom}, {l, 1}, kTabHighlight);
    canvas.Line({l + 1, 1}, {r - 1, 1}, kTabHighlight);
    canvas.Line({r, bottom - 1}, {r, 2}, kTabBlack);
    canvas.Line({r - 1, bottom}, {r - 1, 1}, kTabShadow);
    Caption(canvas, kTabCaptions[selected - 1], s.left + kCaptionMargin, 0);
}

void frmShutDown::DrawTabStrip(int tab, Point press) {
    PictureBox& strip = pages.picTab;
    Canvas* canvas = picTabCanvas;
    if (tab < 1 || tab > kTabCount) {
        // A press: without a surface there are no caption widths to find the tab by.
        if (!canvas) return;
        tab = TabAt(LayoutTabs(*canvas), press);
        if (tab == 0) return;
    }
    strip.Tag = DecimalText(tab);

    if (strip.border) strip.border = false;
    if (strip.font.bold) strip.font.bold = false;
    if (strip.backColor != kTabFace) strip.backColor = kTabFace;
    // Before the backend has given the strip its surface the page still follows the tab; the
    // first repaint draws the strip from the Tag.
    if (canvas) {
        canvas->SetFont(strip.font);
        PaintTabStrip(*canvas, LayoutTabs(*canvas), tab);
    }

    for (PageContainer& page : pages.picContainer) page.visible = false;
    pages.picContainer[tab - 1].visible = true;

    if (loading) {
        // The pages are laid out apart at design time; they all take the first one's place.
        for (PageContainer& page : pages.picContainer) {
            page.position = pages.picContainer[0].position;
            page.border = false;
        }
    }
}

void frmShutDown::picTab_MouseDown(Point press) { DrawTabStrip(0, press); }

void frmShutDown::picTab_Paint() {
    const std::string& tag = pages.picTab.Tag;
    int tab = 0;
    auto [end, error] = std::from_chars(tag.data(), tag.data() + tag.size(), tab);
    if (error != std::errc() || end != tag.data() + tag.size()) return;
    DrawTabStrip(tab);
}

}  // namespace nf
