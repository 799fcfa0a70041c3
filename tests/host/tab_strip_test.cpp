/*
 * Tests the form's self-drawn tab strip. LayoutTabs measures the seven captions on a canvas to
 * place the tabs. DrawTabStrip paints the strip and the panel, shows one page container and stores
 * the tab number in picTab's Tag. picTab_MouseDown and picTab_Paint turn presses and repaints into
 * DrawTabStrip calls. TestCanvas paints fills and lines into a pixel buffer and records captions
 * and fonts, with fixed character metrics, so that edges and hit areas can be predicted to the
 * pixel.
 */
#include "mainwindow/tab_strip.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixture.h"
#include "mainwindow/frm_shutdown.h"

namespace nf::test {
namespace {

// Pixels for fills and the straight lines the strip draws; text is recorded, each character
// 6 pixels wide and 13 high.
class TestCanvas : public Canvas {
public:
    // Every pixel starts with this value, so whole-buffer comparisons also cover the areas the
    // strip left untouched.
    static constexpr Color kUnpainted = 0xFF000000;
    TestCanvas(int width, int height)
        : width_(width), height_(height), pixels_(std::size_t(width * height), kUnpainted) {}

    struct Caption {
        std::string text;
        Rect box;
        Color color;
        bool operator==(const Caption&) const = default;
    };
    std::vector<Caption> captions;
    std::vector<FontSpec> fonts;
    int drawn = 0;  // fills and lines

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Fill(const Rect& rect, Color color) override {
        ++drawn;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x) SetPixel({x, y}, color);
    }
    // Frame, Ellipse and FocusRect fail the test, so the strip may draw only with fills, lines and
    // text.
    void Frame(const Rect&, Color) override { ADD_FAILURE() << "Frame"; }
    void Line(Point from, Point to, Color color) override {
        ++drawn;
        EXPECT_TRUE(from.x == to.x || from.y == to.y) << "straight lines only";
        // dx and dy are the signs (-1, 0 or 1) of each direction. The loop steps one pixel at a
        // time and stops before the end point, like a GDI line, which leaves the end point
        // unpainted.
        int dx = (to.x > from.x) - (to.x < from.x), dy = (to.y > from.y) - (to.y < from.y);
        for (Point p = from; !(p == to); p = {p.x + dx, p.y + dy}) SetPixel(p, color);
    }
    // Points off the surface are ignored instead of being written out of bounds.
    void SetPixel(Point at, Color color) override {
        if (at.x >= 0 && at.x < width_ && at.y >= 0 && at.y < height_)
            pixels_[std::size_t(at.y * width_ + at.x)] = color;
    }
    Color GetPixel(Point at) const override { return pixels_[std::size_t(at.y * width_ + at.x)]; }
    void Ellipse(const Rect&, Color, int, Color) override { ADD_FAILURE() << "Ellipse"; }
    void FocusRect(const Rect&) override { ADD_FAILURE() << "FocusRect"; }
    void SetFont(const FontSpec& font) override { fonts.push_back(font); }
    // The measured box is 6 pixels per character wide from the box's left and 13 high, whatever
    // the flags.
    Rect MeasureText(const std::string& text, const Rect& box, std::uint32_t) override {
        return {box.left, box.top, box.left + 6 * int(text.size()), box.top + 13};
    }
    void Text(const std::string& text, const Rect& box, Color color, std::uint32_t) override {
        captions.push_back({text, box, color});
    }
    const std::vector<Color>& pixels() const { return pixels_; }

private:
    int width_, height_;
    std::vector<Color> pixels_;
};

// With 6-pixel characters the tabs span, from the left: General 3..61, Activity 62..126,
// Batch 127..173, Hot Key 174..232, Password 233..297, Show Actions 298..386, Privacy 387..445.
constexpr int kRight[kTabCount] = {61, 126, 173, 232, 297, 386, 445};
constexpr int kWidth = 480, kHeight = 200;

class TabStripTest : public SimTest {
protected:
    // The form draws through picTabCanvas; the last test sets it to null to check behaviour
    // without a surface.
    TabStripTest() { form.picTabCanvas = &canvas; }
    // Returns the 1-based number of the only visible page, 0 when none is visible, and -1 as soon
    // as a second visible page is found.
    int Shown() const {
        int shown = 0;
        for (int i = 0; i < kTabCount; ++i)
            if (form.pages.picContainer[i].visible) shown = shown ? -1 : i + 1;
        return shown;
    }
    Color At(int x, int y) const { return canvas.GetPixel({x, y}); }

    TestCanvas canvas{kWidth, kHeight};
    frmShutDown form{ctx};
};

// Each tab spans its caption width plus 17 pixels, inclusive, and the tabs abut: "General" is 7 x
// 6 = 42 wide, so 42 + 17 = 59 pixels gives 3..61, and Activity starts at 62.
TEST_F(TabStripTest, LayoutFromCaptionWidths) {
    TabLayout tabs = LayoutTabs(canvas);
    for (int k = 0; k < kTabCount; ++k) {
        EXPECT_EQ(tabs[k].right, kRight[k]) << k + 1;
        EXPECT_EQ(tabs[k].left, k == 0 ? 3 : kRight[k - 1] + 1) << k + 1;
    }
}

// Only presses within rows 3 to 21 and left of 445 select a tab; x = 0 still picks tab 1. A press
// outside the band leaves Tag and the shown page unchanged.
TEST_F(TabStripTest, PressSelectsTheTabUnderItOnlyInsideTheBand) {
    struct Press {
        Point at;
        int tab;  // 0: nothing changes
    };
    const Press presses[] = {
        {{100, 2}, 0},  {{100, 22}, 0}, {{100, 3}, 2},  {{100, 21}, 2},
        {{0, 10}, 1},   {{61, 10}, 1},  {{62, 10}, 2},  {{445, 10}, 7},
        {{446, 10}, 0}, {{479, 3}, 0},  {{300, 10}, 6},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(::testing::Message() << press.at.x << "," << press.at.y);
        // Tab 3 is redrawn before each press, so a press that misses must leave tab 3 selected and
        // add no fills or lines.
        form.DrawTabStrip(3);
        int drawn = canvas.drawn;
        form.picTab_MouseDown(press.at);
        int expected = press.tab ? press.tab : 3;
        EXPECT_EQ(form.pages.picTab.Tag, std::to_string(expected));
        EXPECT_EQ(Shown(), expected);
        if (!press.tab) {
            EXPECT_EQ(canvas.drawn, drawn) << "not even redrawn";
        }
    }
    // A press on the selected tab draws the same strip again.
    form.DrawTabStrip(2);
    // The whole pixel buffer is compared to show that pressing the selected tab redraws it
    // identically.
    auto before = canvas.pixels();
    form.picTab_MouseDown({100, 10});
    EXPECT_EQ(canvas.pixels(), before);
    EXPECT_EQ(Shown(), 2);
}

// A repaint redraws only when the Tag is wholly a number. Empty, non-numeric and partly numeric
// tags such as "5a" draw nothing and leave page 5 shown.
TEST_F(TabStripTest, RepaintUsesTheTagWhenItIsANumber) {
    form.pages.picTab.Tag = "5";
    form.picTab_Paint();
    EXPECT_EQ(Shown(), 5);
    EXPECT_EQ(canvas.captions.back().text, "Password") << "the raised tab is drawn last";

    int drawn = canvas.drawn;
    for (const char* tag : {"", "x", "5a"}) {
        form.pages.picTab.Tag = tag;
        form.picTab_Paint();
    }
    EXPECT_EQ(canvas.drawn, drawn);
    EXPECT_EQ(Shown(), 5);
}

// The raised tab reaches 3 pixels past each side of its span and up to row 1, while the other tabs
// start at row 3. The pixel table walks its edges, the corners it leaves open, and the panel
// frame. The bold font and the border set on picTab are cleared by the drawing.
TEST_F(TabStripTest, SelectedTabIsRaisedOverTheBandAndThePanel) {
    form.pages.picTab.font.bold = true;
    form.DrawTabStrip(2);  // "Activity": 62..126, raised to 59..129
    const Color face = kTabFace, white = kTabHighlight, grey = kTabShadow, black = kTabBlack;
    struct Pixel {
        int x, y;
        Color color;
        const char* what;
    };
    const Pixel pixels[] = {
        {59, 1, face, "left edge stops below the top corner"},
        {59, 2, white, "left edge"},
        {59, 21, white, "left edge reaches the panel"},
        {60, 1, white, "top edge"},
        {127, 1, white, "top edge"},
        {128, 1, face, "top right corner"},
        {128, 2, grey, "inner right edge"},
        {128, 21, grey, "inner right edge, over the next tab's left edge"},
        {129, 2, face, "outer right edge starts a row lower"},
        {129, 3, black, "outer right edge, over the next tab's top"},
        {129, 20, black, "outer right edge"},
        {129, 21, white, "the panel's top edge beside the tab"},
        {61, 10, face, "the tab to the left loses its right edges under the raised one"},
        {90, 21, face, "no panel edge under the raised tab"},
        {130, 3, white, "the next tab's top edge"},
        {4, 3, face, "an unselected tab's top left corner"},
        {4, 4, white, "an unselected tab's left edge"},
        {5, 3, white, "an unselected tab's top edge"},
        {0, 21, white, "panel left"},
        {0, kHeight - 1, black, "panel outer bottom"},
        {kWidth - 1, 21, black, "panel outer right"},
        {kWidth - 2, 21, white, "panel top"},
        {kWidth - 2, kHeight - 2, grey, "panel inner bottom and right"},
        {200, 100, face, "the page"},
    };
    for (const Pixel& px : pixels)
        EXPECT_EQ(At(px.x, px.y), px.color) << px.what << " (" << px.x << "," << px.y << ")";
    ASSERT_EQ(canvas.captions.size(), 7u);
    // Each caption box is inset 8 pixels from its tab's sides and is 13 high: Privacy 387..445
    // gives 395..437, and Activity 62..126 gives 70..118.
    EXPECT_EQ(canvas.captions.front(), (TestCanvas::Caption{"Privacy", {395, 6, 437, 19}, black}))
        << "unselected tabs from the right, 2 pixels lower";
    EXPECT_EQ(canvas.captions.back(), (TestCanvas::Caption{"Activity", {70, 4, 118, 17}, black}));
    EXPECT_FALSE(canvas.fonts.back().bold);
    EXPECT_FALSE(form.pages.picTab.font.bold || form.pages.picTab.border);
}

// TwipsPerPixel gives 15 at 96 dpi and 12 at 120. A fresh form and canvas are used for each DPI,
// so the final check requires identical pixels.
TEST_F(TabStripTest, SameLookAt96And120Dpi) {
    std::vector<std::vector<Color>> looks;
    for (int dpi : {96, 120}) {
        SCOPED_TRACE(dpi);
        const int p = TwipsPerPixel(dpi);
        EXPECT_EQ(p, dpi == 96 ? 15 : 12);
        TestCanvas surface(kWidth, kHeight);
        frmShutDown f(ctx);
        f.picTabCanvas = &surface;
        // Positions held in twips, p twips to the pixel: the band's edges fall on the same rows.
        auto press = [&](int xTwips, int yTwips) {
            f.picTab_MouseDown({TwipsToPixels(xTwips, p), TwipsToPixels(yTwips, p)});
            return f.pages.picTab.Tag;
        };
        // Each pair of presses brackets a band edge. 3p-1 and 22p twips fall outside rows 3 to 21,
        // while 3p and 22p-1 fall inside. A miss returns whatever Tag was there before.
        EXPECT_EQ(press(300 * p, 3 * p - 1), "1");
        EXPECT_EQ(press(300 * p, 3 * p), "6");
        EXPECT_EQ(press(100 * p, 21 * p + p - 1), "2");
        EXPECT_EQ(press(300 * p, 22 * p), "2");
        looks.push_back(surface.pixels());
    }
    EXPECT_EQ(looks[0], looks[1]);
}

// Form_Load moves every page container to the first page's position, removes its border and
// selects tab 1. Later DrawTabStrip calls only show and hide pages, leaving positions and borders
// as they are.
TEST_F(TabStripTest, PagesTakeTheFirstPagesPlaceOnlyWhileLoading) {
    auto& pages = form.pages.picContainer;
    for (int i = 0; i < kTabCount; ++i) pages[i].position = {10 + 500 * i, 40 + i};
    form.Form_Load(0x10052);
    for (const PageContainer& page : pages) {
        EXPECT_EQ(page.position, (Point{10, 40})) << page.name;
        EXPECT_FALSE(page.border) << page.name;
    }
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(form.pages.picTab.Tag, "1");

    pages[3].position = {7, 7};
    pages[3].border = true;
    form.DrawTabStrip(4);
    EXPECT_EQ(pages[3].position, (Point{7, 7}));
    EXPECT_TRUE(pages[3].border);
}

// Without a canvas, DrawTabStrip still records the tab number and shows its page, but a press
// cannot be placed on a tab, so the shown page stays.
TEST_F(TabStripTest, WithoutASurfaceANumberedTabStillShowsItsPage) {
    form.picTabCanvas = nullptr;
    form.DrawTabStrip(6);
    EXPECT_EQ(form.pages.picTab.Tag, "6");
    EXPECT_EQ(Shown(), 6);
    form.picTab_MouseDown({10, 10});  // nothing to measure the tabs by
    EXPECT_EQ(Shown(), 6);
}

}  // namespace
}  // namespace nf::test
