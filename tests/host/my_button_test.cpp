/*
 * Tests MyButton against a fake host that stands for the window system. The host has a raster
 * canvas, a fixed grey system-colour table, a green and blue parent, and a log of every request
 * the button makes. Each ButtonTest builds a 75 x 23 button from the program's standard properties
 * and clears the logs, so each test sees only its own effects. It then drives input or property
 * changes and checks exact pixels, text records and host calls. Separate tests fix the colour
 * arithmetic, the rounding rules, the canvas's line and text measuring, the folder picture and the
 * stored-number parser.
 */
#include "ui/my_button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/colors.h"
#include "ui/folder_picture.h"
#include "ui/raster_canvas.h"

namespace nf::test {
namespace {

// A canvas colour the button never paints, so a pixel still in it was never drawn.
constexpr Color kUntouched = 0x123456;

// The window system as the button sees it: Windows' standard grey scheme, a parent painted in
// silver, and a record of what the button asked for.
class FakeHost : public ButtonHost {
public:
    RasterCanvas canvas{75, 23, kUntouched};
    std::vector<std::string> calls;
    // map::at throws for any index not listed here, so a button that asks for another system
    // colour fails the test.
    std::map<int, Color> sysColors{{kColorHighlight, 0x6A240A},    {kColorBtnFace, 0xD8E9EC},
                                   {kColorBtnShadow, 0x99A8AC},    {kColorBtnText, 0x000000},
                                   {kColorBtnHighlight, 0xFFFFFF}, {kColor3dDkShadow, 0x646F71},
                                   {kColor3dLight, 0xE2EFF1}};
    // Used as the face and text colours by colour scheme 4.
    Color parentBack = 0x00FF00, parentText = 0x0000FF;
    bool isDefault = false;
    Region region;
    int invalidations = 0;
    std::function<void()> duringCapture;

    Canvas& Surface() override { return canvas; }
    Color SysColor(int index) override { return sysColors.at(index); }
    Color ParentBackColor() override { return parentBack; }
    Color ParentTextColor() override { return parentText; }
    bool IsDefaultButton() override { return isDefault; }
    // Returns the colour unchanged, so the expected pixels equal the computed colours.
    Color NearestColor(Color color) override { return color; }
    // Returns a solid 0x336699 picture, so a captured background can be told apart from anything
    // drawn. duringCapture lets a test act in the middle of the capture.
    Picture CaptureBackground(int w, int h) override {
        calls.push_back("CaptureBackground");
        if (duringCapture) duringCapture();
        return Picture(w, h, 0x336699);
    }
    void StartHoverTimer() override { calls.push_back("StartHoverTimer"); }
    void StopHoverTimer() override { calls.push_back("StopHoverTimer"); }
    void CaptureMouse() override { calls.push_back("CaptureMouse"); }
    void ReleaseMouse() override { calls.push_back("ReleaseMouse"); }
    void MoveFocus(bool forward) override {
        calls.push_back(forward ? "FocusNext" : "FocusPrevious");
    }
    void ApplyRegion(const Region& r) override { region = r; }
    void EnableWindow(bool on) override { calls.push_back(on ? "Enable" : "Disable"); }
    void SetPointer(int pointer, int cursor) override {
        calls.push_back("Pointer " + std::to_string(pointer) + "," + std::to_string(cursor));
    }
    void Invalidate() override { ++invalidations; }
    void UpdateNow() override { calls.push_back("UpdateNow"); }
};

// A 75 x 23 button with the settings every button of the program has.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        button.onClick = [this] { events.push_back("Click"); };
        button.onMouseOver = [this] { events.push_back("MouseOver"); };
        button.onMouseOut = [this] { events.push_back("MouseOut"); };
        button.onMouseDown = [this](int b, int, int, int) { Event("MouseDown", b); };
        button.onMouseUp = [this](int b, int, int, int) { Event("MouseUp", b); };
        button.onKeyDown = [this](int k, int) { Event("KeyDown", k); };
        button.onKeyUp = [this](int k, int) { Event("KeyUp", k); };
        Create("OK", 75, 23);
    }
    void Create(const std::string& caption, int w, int h, const PropertyBag& changes = {}) {
        // The last value stored under a name is the one read.
        PropertyBag bag = ProgramButtonProperties(caption, FontSpec{});
        // Appending the changes after the defaults makes them win, because the last value stored
        // under a name is the one read.
        bag.insert(bag.end(), changes.begin(), changes.end());
        host.canvas.Resize(w, h, kUntouched);
        button.LoadProperties(bag);
        button.OnResize(w, h);
        // Loading and resizing already draw and log. Clearing here leaves only what the test
        // itself does.
        host.calls.clear();
        events.clear();
    }
    void Event(const std::string& name, int arg) {
        events.push_back(name + " " + std::to_string(arg));
    }
    Color Px(int x, int y) const { return host.canvas.GetPixel({x, y}); }
    const RasterCanvas::TextCall& LastText() const { return host.canvas.texts.back(); }
    // The style-3 outline and its corner pixels, the same in every enabled state.
    void ExpectStyle3Outline() const {
        for (Point p :
             {Point{0, 0}, Point{0, 11}, Point{74, 11}, Point{30, 0}, Point{30, 22}, Point{74, 22}})
            EXPECT_EQ(Px(p.x, p.y), 0x733C00u) << p.x << "," << p.y;
        for (Point p : {Point{1, 1}, Point{1, 21}, Point{73, 1}, Point{73, 21}})
            EXPECT_EQ(Px(p.x, p.y), 0x7B4D10u) << p.x << "," << p.y;
    }

    FakeHost host;
    MyButton button{host};
    std::vector<std::string> events;
};

// A line leaves out its end point: (1,1)–(4,1) fills (3,1) but not (4,1), and the same holds for
// the vertical line and the diagonal one. "Set Login Information..." breaks into two lines of 13,
// 84 wide, so the measured box is wider than the 60-wide box it was given. A fill that only partly
// covers the text box keeps the text record, and a fill over the whole canvas clears it.
TEST(RasterCanvasTest, LinesLeaveTheirEndOutAndFillsEraseText) {
    RasterCanvas canvas(8, 8, 0);
    canvas.Line({1, 1}, {4, 1}, 1);
    canvas.Line({6, 6}, {6, 3}, 2);
    canvas.Line({0, 7}, {3, 4}, 3);
    EXPECT_EQ(canvas.GetPixel({3, 1}), 1u);
    EXPECT_EQ(canvas.GetPixel({4, 1}), 0u);
    EXPECT_EQ(canvas.GetPixel({6, 4}), 2u);
    EXPECT_EQ(canvas.GetPixel({6, 3}), 0u);
    EXPECT_EQ(canvas.GetPixel({2, 5}), 3u);
    EXPECT_EQ(canvas.GetPixel({3, 4}), 0u);

    const Rect wide{0, 0, 100, 100};
    EXPECT_EQ(canvas.MeasureText("A && &B", wide, kDtCalcRect | kDtWordBreak),
              (Rect{0, 0, 30, 13}));
    EXPECT_EQ(canvas.MeasureText("Set Login Information...", {2, 3, 62, 40}, kDtWordBreak),
              (Rect{2, 3, 86, 29}));  // "Set Login" / "Information...", wider than the box
    EXPECT_EQ(canvas.MeasureText("", wide, kDtWordBreak), (Rect{0, 0, 0, 0}));

    canvas.Text("x", {2, 2, 4, 4}, 0, 0);
    canvas.Fill({0, 0, 3, 8}, 0);
    EXPECT_EQ(canvas.texts.size(), 1u);
    canvas.Fill({0, 0, 8, 8}, 0);
    EXPECT_TRUE(canvas.texts.empty());
}

// ---- Colour rules -------------------------------------------------------------------------------

TEST(ColorRules, ShiftColor) {
    // Colours are Windows COLORREF values with blue in the high byte. Red and green move by delta.
    // With blueRelative, blue moves by delta × blue / 192, cut toward zero. softBevel first halves
    // delta, also toward zero. Each channel is clamped to 0–255.
    struct Case {
        Color color;
        int delta;
        bool blueRelative, softBevel;
        Color expected;
    } cases[] = {
        {0x101010, 47, false, true, 0x272727},  // soft bevel: 47 -> 23
        {0x101010, -9, false, true, 0x0C0C0C},  // soft bevel: -9 -> -4, toward zero
        {0x101010, 1, false, true, 0x101010},   // 1 -> 0: unchanged
        {0xC0C0C0, 48, true, false, 0xF0F0F0},  // blue 192: blue-relative is the plain shift
        {0xC0C0C0, -64, true, false, 0x808080},
        {0xF0F0F0, -3, true, false, 0xEDEDED},             // 240 * -3 / 192 = -3.75 -> -3
        {0xF0F0F0, -21, true, false, Rgb(219, 219, 214)},  // -26.25 -> -26
        {0x600000, -48, true, false, 0x480000},  // blue 96 moves by 24 only; red, green clamp at 0
        {0x600000, -48, false, false, 0x300000},
        {0xC8C8C8, 100, true, false, 0xFFFFFF},                    // 200 + 104 clamps at 255
        {Rgb(250, 10, 128), 10, false, false, Rgb(255, 20, 138)},  // up: only the top clamps
        {Rgb(5, 250, 128), -10, false, false, Rgb(0, 240, 118)},   // down: only the bottom
        {0x123456, 0, true, false, 0x123456},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShiftColor(c.color, c.delta, c.blueRelative, c.softBevel), c.expected)
            << std::hex << c.color << " by " << std::dec << c.delta;
    }
}

// Each channel becomes amount + channel × (255 − amount) / 255, cut toward zero. With 0x800000 and
// 176: red and green are 0, giving 176, and blue 128 gives 215.
TEST(ColorRules, LightenColor) {
    EXPECT_EQ(LightenColor(0x800000, 176), Rgb(176, 176, 215));  // 176 + 128 * 79 / 255 = 215.65
    EXPECT_EQ(LightenColor(0x000000, 128), 0x808080u);
    EXPECT_EQ(LightenColor(0xFFFFFF, 200), 0xFFFFFFu);
}

TEST(ColorRules, RoundHalfAwayIsLround) {
    // The values include 0.49999999999999994 and the large halves near 2^52. Adding 0.5 and
    // cutting would round these wrongly.
    for (double value : {0.0, -0.0, 0.49999999999999994, -0.49999999999999994, 0.5, -0.5, 1.5, -1.5,
                         2.5, -2.5, 825.0, 824.9999999999999, 13.333333333333334, -7.75,
                         4503599627370495.5, -4503599627370495.5, 1e15 + 0.5})
        EXPECT_EQ(RoundHalfAway(value), std::lround(value)) << value;
}

TEST(ColorRules, RoundHalfEven) {
    // Exact halves go to the even neighbour: −12.5 to −12, −7.5 to −8, 2.5 to 2. Other values go
    // to the nearest integer.
    EXPECT_EQ(RoundHalfEven(-12.5), -12);
    EXPECT_EQ(RoundHalfEven(-7.5), -8);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(-1.087), -1);
    EXPECT_EQ(RoundHalfEven(-23.9), -24);
}

// ---- Properties and colours ---------------------------------------------------------------------

TEST_F(ButtonTest, AbsentPropertiesTakeTheirDefaultsAndNamesIgnoreCase) {
    // Names are matched whatever their case. Properties that are not given take defaults: type 2,
    // colour scheme 1 (the system face), and BackOver following BackColor. The access key is
    // reported in lower case, and loading enables the window and sets the pointer.
    button.LoadProperties({{"BCOL", "&HFF&"}, {"Tx", "&Apply"}, {"fx", "2"}});
    const ButtonProperties& p = button.props();
    EXPECT_EQ(p.buttonType, 2);
    EXPECT_EQ(p.colorScheme, 1);
    EXPECT_EQ(p.backColor, 0xFFu);
    EXPECT_EQ(p.backOver, 0xFFu);  // follows BackColor when absent
    EXPECT_EQ(p.foreColor, kSysColorRef | kColorBtnText);
    EXPECT_EQ(p.maskColor, 0xC0C0C0u);
    EXPECT_TRUE(p.enabled);
    EXPECT_TRUE(p.showFocusRect);
    EXPECT_TRUE(p.useMaskColor);
    EXPECT_EQ(p.specialEffect, 2);
    EXPECT_EQ(button.AccessKey(), 'a');
    EXPECT_EQ(button.colors().face, host.sysColors[kColorBtnFace]);  // source 1
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Enable", "Pointer 0,0"}));
}

TEST_F(ButtonTest, StoredPropertiesComeBackTheSame) {
    button.LoadProperties({{"btype", "14"},
                           {"bcol", "-2147483633"},
                           {"font", "MS Sans Serif,8.25,bold"},
                           {"check", "-1"},
                           {"value", "True"},
                           {"picpos", "3"}});
    // Every text property is written each time, 20 in all. A colour read as the decimal
    // −2147483633 is written back in hex as 0x8000000F, which is the same 32-bit value. Loading
    // the stored list into a second button and storing again gives the same list.
    auto stored = button.StoreProperties();
    EXPECT_EQ(stored.size(), 20u);  // every text property, each time
    ASSERT_NE(FindProperty(stored, "btype"), nullptr);
    ASSERT_NE(FindProperty(stored, "bcol"), nullptr);
    EXPECT_EQ(*FindProperty(stored, "btype"), "14");
    EXPECT_EQ(*FindProperty(stored, "bcol"), "&H8000000F&");
    const ButtonProperties before = button.props();
    MyButton copy(host);
    copy.LoadProperties(stored);
    EXPECT_EQ(copy.props().backColor, kSysColorRef | kColorBtnFace);
    EXPECT_EQ(copy.props().font, before.font);
    EXPECT_TRUE(copy.props().font.bold);
    EXPECT_EQ(copy.StoreProperties(), stored);
}

TEST_F(ButtonTest, DerivedColoursOfEachSource) {
    // Custom: shifts of the face.
    const ButtonColors& c = button.colors();
    EXPECT_EQ(c.face, 0xC0C0C0u);
    EXPECT_EQ(c.shadow, 0x808080u);
    EXPECT_EQ(c.light, 0xDFDFDFu);
    EXPECT_EQ(c.highlight, 0xEFEFEFu);
    EXPECT_EQ(c.darkShadow, 0u);
    EXPECT_EQ(c.selection, 0x404040u);
    EXPECT_EQ(c.paleSelection, 0xC0C0C0u);
    EXPECT_EQ(c.liftedFace, 0xF0F0F0u);

    button.SetSoftBevel(true);
    // With the soft bevel, the +47 becomes 23, so the highlight is 192 + 23 = 215 (0xD7).
    EXPECT_EQ(button.colors().highlight, 0xD7D7D7u);  // 47 halved to 23
    button.SetSoftBevel(false);

    button.SetColorScheme(3);
    EXPECT_EQ(c.shadow, 0x808080u);
    EXPECT_EQ(c.light, 0xDFDFDFu);
    EXPECT_EQ(c.highlight, 0xFFFFFFu);
    EXPECT_EQ(c.selection, 0x800000u);
    EXPECT_EQ(c.paleSelection, 0xD1ADADu);

    button.SetColorScheme(4);
    // Scheme 4 takes the face and text from the parent, and the selection from the system
    // highlight.
    EXPECT_EQ(c.face, 0x00FF00u);
    EXPECT_EQ(c.text, 0x0000FFu);
    EXPECT_EQ(c.shadow, ShiftColor(0x00FF00, -64));
    EXPECT_EQ(c.selection, 0x6A240Au);
    EXPECT_EQ(c.paleSelection, LightenColor(0x6A240A, 176));

    button.SetColorScheme(7);  // unknown: the system colours
    EXPECT_EQ(c.face, 0xD8E9ECu);
    EXPECT_EQ(c.darkShadow, 0x646F71u);
    EXPECT_EQ(c.liftedFace, ShiftColor(0xD8E9EC, 48, true));

    button.SetColorScheme(2);
    // A back colour with the system reference bit is looked up through the host's system colours.
    button.SetBackColor(kSysColorRef | kColorBtnShadow);  // a system colour reference
    EXPECT_EQ(c.face, 0x99A8ACu);
}

TEST_F(ButtonTest, DesignTimeChangesCarryOverToTheHoverColours) {
    // Outside design mode, BackOver is left alone. In design mode the back and fore colours are
    // copied to the hover colours, and type 5 makes the font bold.
    button.SetBackColor(0x112233);
    EXPECT_EQ(button.props().backOver, 0xC0C0C0u);
    button.designMode = true;
    button.SetBackColor(0x445566);
    button.SetForeColor(0x778899);
    button.SetButtonType(5);
    EXPECT_EQ(button.props().backOver, 0x445566u);
    EXPECT_EQ(button.props().foreOver, 0x778899u);
    EXPECT_TRUE(button.props().font.bold);
}

TEST_F(ButtonTest, HandPointer) {
    button.SetHandPointer(true);
    button.SetHandPointer(false);
    // The pointer is set through the host, once per change, and the hand is undone by a second
    // call.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Pointer 99,101", "Pointer 1,0"}));
}

TEST(AccessKey, FirstSingleAmpersandMarksTheKey) {
    // A doubled ampersand is a literal character and marks nothing. A trailing or lone ampersand
    // marks nothing. The first single ampersand that is followed by a character marks that
    // character, in lower case.
    const std::pair<const char*, char> cases[] = {
        {"&OK", 'o'},     {"Save &As", 'a'}, {"&&Fish", 0}, {"A && B", 0}, {"Tom && &Jerry", 'j'},
        {"Trailing&", 0}, {"&", 0},          {"&&&x", 'x'}, {"a&&&", 0},   {"", 0},
    };
    FakeHost host;
    MyButton button(host);
    for (const auto& [caption, key] : cases) {
        button.SetCaption(caption);
        EXPECT_EQ(button.AccessKey(), key) << caption;
    }
    EXPECT_EQ(RasterCanvas::WithoutPrefixes("Tom && &Jerry"), "Tom & Jerry");
}

// ---- Layout and region --------------------------------------------------------------------------

TEST_F(ButtonTest, CaptionIsCentredAndPressedOneDownRight) {
    EXPECT_EQ(button.textBox(), (Rect{32, 5, 44, 18}));
    EXPECT_EQ(button.pressedTextBox(), (Rect{33, 6, 45, 19}));
    EXPECT_EQ(button.focusBox(), (Rect{4, 4, 71, 19}));
    // A caption wider than the button: the shift truncates toward zero ((20 - 61) \ 2 = -20).
    Create("ABCDEFGHIJ", 20, 23);
    EXPECT_EQ(button.textBox().left, -19);
}

TEST_F(ButtonTest, PicturePlacementAroundTheCaption) {
    struct Case {
        int position;
        Rect text;
        Point picture;
    } cases[] = {
        {0, {40, 14, 52, 27}, {20, 12}}, {1, {22, 14, 34, 27}, {38, 12}},
        {2, {32, 21, 44, 34}, {29, 4}},  {3, {32, 4, 44, 17}, {29, 19}},
        {4, {32, 14, 44, 27}, {29, 12}},
    };
    // With the 16 x 15 folder and "Go" on a 75 x 40 button: position 0 puts the picture left of
    // the caption, 1 right, 2 above and 3 below. Position 4 centres both on the same point.
    for (const auto& c : cases) {
        Create("Go", 75, 40, {{"picpos", std::to_string(c.position)}});
        button.SetPictureNormal(FolderPicture());
        EXPECT_EQ(button.textBox(), c.text) << c.position;
        EXPECT_EQ(button.picturePosition(), c.picture) << c.position;
    }
}

TEST_F(ButtonTest, RegionOfEachStyle) {
    // host.region is replaced on each type change, so each call returns only the pixels that type
    // cuts away.
    auto removed = [&](int style) {
        button.SetButtonType(style);
        std::set<std::pair<int, int>> points;
        for (Point p : host.region.removed) points.insert({p.x, p.y});
        return points;
    };
    using Set = std::set<std::pair<int, int>>;
    const Set rounded{{0, 0},  {1, 0},  {0, 1},  {74, 0},  {73, 0},  {74, 1},
                      {0, 22}, {1, 22}, {0, 21}, {74, 22}, {73, 22}, {74, 21}};
    // Styles 3 and 4 cut three pixels at each corner. Styles 1 and 14 cut one. Style 5 cuts only
    // the bottom-left and top-right corners. Style 2 keeps the full rectangle. Style 13 is an
    // ellipse over the whole 75 x 23 bounds.
    EXPECT_EQ(removed(3), rounded);
    EXPECT_EQ(removed(4), rounded);
    EXPECT_EQ(removed(1), (Set{{0, 0}, {74, 0}, {0, 22}, {74, 22}}));
    EXPECT_EQ(removed(14), (Set{{0, 0}, {74, 0}, {0, 22}, {74, 22}}));
    EXPECT_EQ(removed(5), (Set{{0, 22}, {74, 0}}));
    EXPECT_EQ(removed(2), Set{});
    EXPECT_FALSE(host.region.ellipse);
    EXPECT_EQ(removed(13), Set{});
    EXPECT_TRUE(host.region.ellipse);
    EXPECT_EQ(host.region.bounds, (Rect{0, 0, 75, 23}));
}

// ---- Style 3 to the pixel -----------------------------------------------------------------------

TEST_F(ButtonTest, Style3Normal) {
    ExpectStyle3Outline();
    // Rows 1 and H-1 of the gradient lie under the edge lines and the frame; rows 3 and H-4
    // are its visible ends, -3 and -21 from the lifted face, blue-relative.
    EXPECT_EQ(Px(10, 3), 0xEDEDEDu);
    EXPECT_EQ(Px(40, 19), Rgb(219, 219, 214));
    // Each offset is applied to the lifted face 0xF0F0F0, blue-relative: −48 leaves red and green
    // at 192 and takes blue to 240 − 60 = 180.
    EXPECT_EQ(Px(10, 21), Rgb(192, 192, 180));  // -48
    EXPECT_EQ(Px(10, 20), Rgb(208, 208, 200));  // -32
    EXPECT_EQ(Px(73, 10), Rgb(204, 204, 195));  // -36
    EXPECT_EQ(Px(73, 2), Rgb(204, 204, 195));   // the +10 line stops before it
    EXPECT_EQ(Px(72, 10), Rgb(216, 216, 210));  // -24
    EXPECT_EQ(Px(10, 1), 0xFFFFFFu);            // +16, clamped
    EXPECT_EQ(Px(72, 1), 0xFFFFFFu);
    EXPECT_EQ(Px(10, 2), Rgb(250, 250, 252));  // +10
    EXPECT_EQ(Px(1, 10), Rgb(235, 235, 234));  // -5
    EXPECT_EQ(Px(1, 2), Rgb(235, 235, 234));   // drawn after the +10 line
    EXPECT_EQ(Px(2, 10), Rgb(230, 230, 228));  // -10
    EXPECT_EQ(Px(2, 2), Rgb(250, 250, 252));
    // The caption is drawn once, black, word-broken and centred both ways in the text box. The
    // button is not focused, so there is no focus rectangle.
    ASSERT_EQ(host.canvas.texts.size(), 1u);
    EXPECT_EQ(LastText().text, "OK");
    EXPECT_EQ(LastText().box, (Rect{32, 5, 44, 18}));
    EXPECT_EQ(LastText().color, 0u);
    EXPECT_EQ(LastText().flags, kDtWordBreak | kDtVCenter | kDtCenter);
    EXPECT_EQ(LastText().font, FontSpec{});
    EXPECT_TRUE(host.canvas.focusRects.empty());
}

// The gradient on a 10-high button shows the rounding. Row 5 is −25 × 5 / 10 = −12.5, which rounds
// to −12, so blue moves by −12 × 240 / 192 = −15, down to 225.
TEST_F(ButtonTest, Style3GradientRoundsHalvesToEven) {
    Create("", 75, 10);
    EXPECT_EQ(Px(10, 5), Rgb(228, 228, 225));  // -25 * 5 / 10 = -12.5 -> -12
    EXPECT_EQ(Px(10, 3), Rgb(232, 232, 230));  // -7.5 -> -8
}

TEST_F(ButtonTest, Style3HoverGlowsWarm) {
    // The glow colours are fixed and do not depend on the face. Row 3 still shows the normal
    // gradient.
    button.OnMouseMove(0, 0, 10, 10);
    ExpectStyle3Outline();
    EXPECT_EQ(Px(1, 10), 0x31B2FFu);  // A: frame (1,2,W-1,H-2)
    EXPECT_EQ(Px(73, 10), 0x31B2FFu);
    EXPECT_EQ(Px(10, 20), 0x31B2FFu);
    EXPECT_EQ(Px(10, 21), 0x0096E7u);  // B
    EXPECT_EQ(Px(10, 1), 0xCEF3FFu);   // C
    EXPECT_EQ(Px(10, 2), 0x8CDBFFu);   // D, over the frame's top
    EXPECT_EQ(Px(73, 2), 0x8CDBFFu);
    EXPECT_EQ(Px(2, 10), 0x6BCBFFu);  // E
    EXPECT_EQ(Px(72, 10), 0x6BCBFFu);
    EXPECT_EQ(Px(10, 3), 0xEDEDEDu);
}

TEST_F(ButtonTest, Style3FocusOrDefaultGlowsCool) {
    button.OnFocus(true);
    ExpectStyle3Outline();
    EXPECT_EQ(Px(1, 10), 0xE7AE8Cu);
    EXPECT_EQ(Px(10, 21), 0xEF826Bu);
    EXPECT_EQ(Px(10, 1), 0xFFE7CEu);
    EXPECT_EQ(Px(10, 2), 0xF7D7BDu);
    EXPECT_EQ(Px(2, 10), 0xF0D1B5u);
    EXPECT_TRUE(host.canvas.focusRects.empty());  // style 3 has no dotted rectangle

    // After focus is lost, the default button gets the same cool glow once Refresh redraws it.
    // Turning off the focus rectangle removes that glow even for the default button.
    button.OnFocus(false);
    EXPECT_EQ(Px(10, 1), 0xFFFFFFu);
    host.isDefault = true;
    button.Refresh();
    EXPECT_EQ(Px(10, 1), 0xFFE7CEu);
    button.SetShowFocusRect(false);
    EXPECT_EQ(Px(10, 1), 0xFFFFFFu);
}

TEST_F(ButtonTest, Style3PressedIsTheDarkerGradientUpsideDown) {
    // Mouse-down on the left button draws the pressed state at once. The caption moves to the
    // pressed box.
    button.OnMouseDown(kLeftButton, 0, 10, 10);
    ExpectStyle3Outline();
    // P = lifted - 32 = (208, 208, 200); row 3 is i = 20 (-22), row 19 is i = 4 (-4).
    EXPECT_EQ(Px(10, 3), Rgb(186, 186, 178));
    EXPECT_EQ(Px(40, 19), Rgb(204, 204, 196));
    EXPECT_EQ(Px(10, 21), Rgb(224, 224, 216));  // +16
    EXPECT_EQ(Px(10, 20), Rgb(218, 218, 210));  // +10
    EXPECT_EQ(Px(73, 10), Rgb(213, 213, 205));  // +5
    EXPECT_EQ(Px(72, 10), 0xF0F0F0u);           // the lifted face
    EXPECT_EQ(Px(10, 1), Rgb(176, 176, 167));   // -32
    EXPECT_EQ(Px(10, 2), Rgb(184, 184, 175));   // -24
    EXPECT_EQ(Px(1, 10), Rgb(176, 176, 167));   // -32
    EXPECT_EQ(Px(2, 10), Rgb(186, 186, 178));   // -22
    EXPECT_EQ(LastText().box, (Rect{33, 6, 45, 19}));
}

TEST_F(ButtonTest, Style3DisabledIsFlatAndGrey) {
    // Disabling logs only Disable. The face is one flat −24 (blue −30), and the frame, corners and
    // text are darker offsets of the lifted face, all blue-relative.
    button.SetEnabled(false);
    EXPECT_EQ(host.calls, std::vector<std::string>{"Disable"});
    const Color fill = Rgb(216, 216, 210);  // -24
    for (Point p :
         {Point{10, 1}, Point{10, 3}, Point{40, 19}, Point{10, 21}, Point{2, 10}, Point{72, 10}})
        EXPECT_EQ(Px(p.x, p.y), fill) << p.x << "," << p.y;
    EXPECT_EQ(Px(0, 11), Rgb(156, 156, 135));  // frame -84
    EXPECT_EQ(Px(30, 22), Rgb(156, 156, 135));
    EXPECT_EQ(Px(1, 1), Rgb(168, 168, 150));  // corners -72
    EXPECT_EQ(Px(73, 21), Rgb(168, 168, 150));
    ASSERT_EQ(host.canvas.texts.size(), 1u);
    EXPECT_EQ(LastText().color, Rgb(136, 136, 110));  // -104
    EXPECT_EQ(LastText().box, (Rect{32, 5, 44, 18}));
}

TEST_F(ButtonTest, HoverColoursDeriveFromBackOverForThatDrawingOnly) {
    // BackOver 0xA0A0A0 lifted by 48 gives (208, 208, 200), since blue moves by 48 × 160 / 192 =
    // 40. The derived face stays 0xC0C0C0, and the hover tick that ends the hover brings the
    // normal gradient back.
    button.SetBackOver(0xA0A0A0);
    button.OnMouseMove(0, 0, 10, 10);
    EXPECT_EQ(Px(10, 3), Rgb(205, 205, 197));  // lifted (208, 208, 200), -3
    EXPECT_EQ(button.colors().face, 0xC0C0C0u);
    button.OnHoverTick(false);
    EXPECT_EQ(Px(10, 3), 0xEDEDEDu);
}

TEST_F(ButtonTest, CaptionEffectsComeFirst) {
    // Effect 1 draws a shadow copy one down and one right, then a white copy one up and one left,
    // and the caption last so it lies on top. The shadow is 240 − 40 = 200, with blue 240 − 50 =
    // 190.
    button.SetSpecialEffect(1);
    ASSERT_EQ(host.canvas.texts.size(), 3u);
    const auto& t = host.canvas.texts;
    EXPECT_EQ(t[0].box, (Rect{33, 6, 45, 19}));
    EXPECT_EQ(t[0].color, Rgb(200, 200, 190));  // darker: lifted -40, blue-relative
    EXPECT_EQ(t[1].box, (Rect{31, 4, 43, 17}));
    EXPECT_EQ(t[1].color, 0xFFFFFFu);
    EXPECT_EQ(t[2].box, (Rect{32, 5, 44, 18}));
    EXPECT_EQ(t[2].color, 0u);
}

// ---- Input --------------------------------------------------------------------------------------

TEST_F(ButtonTest, DragOutAndBackInThenReleaseOutsideDoesNotClick) {
    // Mouse capture keeps the button tracking the pointer after it leaves. Outside, the button
    // looks normal; back inside, it looks pressed. A release outside raises MouseUp but no Click.
    button.OnMouseDown(kLeftButton, 0, 10, 10);
    EXPECT_EQ(Px(10, 3), Rgb(186, 186, 178));
    button.OnMouseMove(kLeftButton, 0, -5, 10);
    EXPECT_EQ(Px(10, 3), 0xEDEDEDu);
    button.OnMouseMove(kLeftButton, 0, 10, 10);
    EXPECT_EQ(Px(10, 3), Rgb(186, 186, 178));
    button.OnMouseUp(kLeftButton, 0, 80, 10);
    EXPECT_EQ(Px(10, 3), 0xEDEDEDu);
    EXPECT_EQ(events, (std::vector<std::string>{"MouseDown 1", "MouseUp 1"}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"CaptureMouse", "ReleaseMouse"}));
}

TEST_F(ButtonTest, ReleaseOverTheButtonClicksAfterTheRedraw) {
    Color atClick = 0;
    // The pixel is read inside the click handler. It already shows the normal look, and UpdateNow
    // is the last host call, so the button has repainted by the time Click runs.
    button.onClick = [&] {
        events.push_back("Click");
        atClick = Px(10, 3);
    };
    button.OnMouseDown(kLeftButton, 0, 10, 10);
    button.OnMouseUp(kLeftButton, 0, 12, 11);
    EXPECT_EQ(events, (std::vector<std::string>{"MouseDown 1", "MouseUp 1", "Click"}));
    EXPECT_EQ(atClick, 0xEDEDEDu);
    EXPECT_EQ(host.calls.back(), "UpdateNow");
}

TEST_F(ButtonTest, RightButtonNeverChangesTheLookNorClicks) {
    // A right-button press and release raise only the mouse events and cause no redraw. A click
    // notification after them raises no Click, while the access key does.
    const int drawn = host.invalidations;
    button.OnMouseDown(kRightButton, 0, 10, 10);
    button.OnMouseUp(kRightButton, 0, 10, 10);
    EXPECT_EQ(host.invalidations, drawn);
    EXPECT_EQ(events, (std::vector<std::string>{"MouseDown 2", "MouseUp 2"}));
    button.OnClick();
    EXPECT_EQ(events.size(), 2u);
    button.OnAccessKey();  // the access key counts as a left click
    EXPECT_EQ(events.back(), "Click");
}

TEST_F(ButtonTest, DoubleClickPressesAgainButClicksOnce) {
    button.OnMouseDown(kLeftButton, 0, 10, 10);
    button.OnMouseUp(kLeftButton, 0, 10, 10);
    host.calls.clear();
    // The double click draws the pressed look and captures the mouse again. Its release raises no
    // second Click.
    button.OnDoubleClick(kLeftButton, 0, 10, 10);
    EXPECT_EQ(Px(10, 3), Rgb(186, 186, 178));
    EXPECT_EQ(host.calls, std::vector<std::string>{"CaptureMouse"});
    button.OnMouseUp(kLeftButton, 0, 10, 10);
    EXPECT_EQ(Px(10, 3), 0xEDEDEDu);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Click"), 1);
}

TEST_F(ButtonTest, SpacePressAndReleaseClicks) {
    // Space shows the pressed look on key-down and clicks on key-up. A Space release without the
    // matching press raises only KeyUp.
    button.OnKeyDown(kKeySpace, 0);
    EXPECT_EQ(Px(10, 3), Rgb(186, 186, 178));
    button.OnKeyUp(kKeySpace, 0);
    EXPECT_EQ(Px(10, 3), 0xEDEDEDu);
    EXPECT_EQ(events, (std::vector<std::string>{"KeyDown 32", "KeyUp 32", "Click"}));

    events.clear();
    button.OnKeyDown('A', 0);
    button.OnKeyUp(kKeySpace, 0);  // a Space release without its press
    EXPECT_EQ(events, (std::vector<std::string>{"KeyDown 65", "KeyUp 32"}));
}

TEST_F(ButtonTest, ArrowKeysMoveTheFocus) {
    // Left and Up move the focus back, Right and Down forward.
    for (int key : {kKeyLeft, kKeyUp, kKeyRight, kKeyDown}) button.OnKeyDown(key, 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"FocusPrevious", "FocusPrevious", "FocusNext",
                                                    "FocusNext"}));
}

TEST_F(ButtonTest, HoverEndsWhenTheTickFindsThePointerGone) {
    // The second move inside the button adds no event and no second timer start. Only a tick that
    // finds the pointer gone ends the hover.
    button.OnMouseMove(0, 0, 10, 10);
    button.OnMouseMove(0, 0, 11, 10);  // already hovered: nothing more
    button.OnHoverTick(true);
    EXPECT_TRUE(button.hovered());
    EXPECT_EQ(Px(10, 1), 0xCEF3FFu);
    button.OnHoverTick(false);
    EXPECT_FALSE(button.hovered());
    EXPECT_EQ(Px(10, 1), 0xFFFFFFu);
    EXPECT_EQ(events, (std::vector<std::string>{"MouseOver", "MouseOut"}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"StartHoverTimer", "StopHoverTimer"}));
}

TEST_F(ButtonTest, ToggleButtonStaysPressedWhileItsValueIsOn) {
    // In toggle mode, the access key flips the value. The button stays pressed while the value is
    // on, even when it gains the focus.
    button.SetCheckBoxBehaviour(true);
    button.OnAccessKey();
    EXPECT_TRUE(button.props().value);
    EXPECT_EQ(Px(10, 3), Rgb(186, 186, 178));
    button.OnFocus(true);
    EXPECT_EQ(Px(10, 3), Rgb(186, 186, 178));
    button.OnAccessKey();
    EXPECT_FALSE(button.props().value);
    EXPECT_EQ(Px(10, 3), 0xEDEDEDu);
}

TEST_F(ButtonTest, UnchangedStateIsNotRedrawnUnlessForced) {
    // Redraw with an unchanged state and no force draws nothing. After DisableRefresh, a caption
    // change does not draw until Refresh.
    const int drawn = host.invalidations;
    button.Redraw(kStateNormal, false);
    EXPECT_EQ(host.invalidations, drawn);
    button.Redraw(kStateNormal, true);
    EXPECT_EQ(host.invalidations, drawn + 1);
    button.DisableRefresh();
    button.SetCaption("Cancel");
    EXPECT_EQ(host.invalidations, drawn + 1);
    button.Refresh();
    EXPECT_EQ(LastText().text, "Cancel");
}

TEST_F(ButtonTest, ZeroHeightDrawsNothingAndKeepsNoState) {
    // A separate host gives a 75 x 0 canvas. Input on a zero-height button draws nothing and
    // leaves the state normal.
    FakeHost flat;
    flat.canvas.Resize(75, 0, kUntouched);
    MyButton zero(flat);
    zero.LoadProperties(ProgramButtonProperties("OK", FontSpec{}));
    zero.OnResize(75, 0);
    zero.OnMouseDown(kLeftButton, 0, 10, 0);
    zero.OnKeyDown(kKeySpace, 0);
    EXPECT_EQ(flat.invalidations, 0);
    EXPECT_EQ(zero.lastState(), kStateNormal);
    EXPECT_TRUE(flat.canvas.texts.empty());
}

// ---- Other styles -------------------------------------------------------------------------------

TEST_F(ButtonTest, EveryStyleDrawsEveryStateWithItsCaption) {
    // Each style gets a picture, effect 3, focus, hover, press, release and disable. Every style
    // except 10 leaves a caption text record on the canvas.
    for (int style = 1; style <= 14; ++style) {
        Create("Go", 75, 23, {{"btype", std::to_string(style)}, {"fx", "3"}});
        button.SetPictureNormal(FolderPicture());
        button.OnFocus(true);
        button.OnMouseMove(0, 0, 5, 5);
        button.OnMouseDown(kLeftButton, 0, 5, 5);
        EXPECT_EQ(host.canvas.texts.empty(), style == 10) << style;
        button.OnMouseUp(kLeftButton, 0, 5, 5);
        button.SetEnabled(false);
        EXPECT_EQ(host.canvas.texts.empty(), style == 10) << style;
    }
}

TEST_F(ButtonTest, Style1IsFramedInDarkShadow) {
    // Style 1 has a black outer frame, highlight inside on the left and shadow inside on the
    // right. Pressing swaps them, and focus adds a dotted rectangle at the focus box.
    button.SetButtonType(1);
    EXPECT_EQ(Px(0, 11), 0u);
    EXPECT_EQ(Px(1, 11), 0xEFEFEFu);   // highlight
    EXPECT_EQ(Px(73, 11), 0x808080u);  // shadow
    button.OnFocus(true);
    ASSERT_EQ(host.canvas.focusRects.size(), 1u);
    EXPECT_EQ(host.canvas.focusRects[0], (Rect{4, 4, 71, 19}));
    button.OnMouseDown(kLeftButton, 0, 10, 10);
    EXPECT_EQ(Px(1, 11), 0x808080u);
    EXPECT_EQ(Px(73, 11), 0xEFEFEFu);
}

TEST_F(ButtonTest, Style13IsAnEllipse) {
    button.SetButtonType(13);
    EXPECT_TRUE(host.region.ellipse);
    // Hovering draws the ellipse's pen in the shadow colour while the centre stays at the face
    // colour. The focus box is inset by 3 on each side.
    button.OnMouseMove(0, 0, 37, 11);
    EXPECT_EQ(Px(37, 0), 0x808080u);  // the pen in shadow while hovered
    EXPECT_EQ(Px(37, 11), 0xC0C0C0u);
    EXPECT_EQ(button.focusBox(), (Rect{3, 3, 72, 20}));
}

TEST_F(ButtonTest, Style11ShowsTheCapturedBackground) {
    // Loading type 11 only paints the face and does not capture. The capture comes with Show.
    Create("OK", 75, 23, {{"btype", "11"}});
    EXPECT_EQ(Px(0, 0), 0xC0C0C0u);  // loading takes no copy
    // The backend shrinks the window to let the parent paint there; the button ignores that.
    host.duringCapture = [&] { button.OnResize(75, 0); };
    button.Show();
    EXPECT_EQ(button.Height(), 23);
    EXPECT_EQ(Px(0, 0), 0x336699u);
    EXPECT_EQ(Px(74, 22), 0x336699u);
    button.Show();  // once only
    button.Refresh();
    button.SetButtonType(11);
    EXPECT_EQ(host.calls, std::vector<std::string>(3, "CaptureBackground"));
}

// ---- Pictures -----------------------------------------------------------------------------------

TEST(FolderPictureTest, OpenYellowFolderOnSilver) {
    // The picture is 16 x 15 with silver corners, which the mask colour makes transparent, and has
    // more than 40 pure yellow pixels.
    Picture folder = FolderPicture();
    ASSERT_EQ(folder.width, 16);
    ASSERT_EQ(folder.height, 15);
    for (Point p : {Point{0, 0}, Point{15, 0}, Point{0, 14}, Point{15, 14}})
        EXPECT_EQ(folder.At(p.x, p.y), 0xC0C0C0u);
    EXPECT_GT(std::count(folder.pixels.begin(), folder.pixels.end(), Rgb(255, 255, 0)), 40);
}

class BrowseButtonTest : public ButtonTest {
protected:
    void SetUp() override {
        // An empty caption leaves the picture alone, centred at ((75 − 16) / 2, (23 − 15) / 2) =
        // (29, 4).
        ButtonTest::SetUp();
        Create("", 75, 23);
        button.SetPictureNormal(FolderPicture());
    }
};

// With the mask on, silver pixels show the gradient behind them. With the mask off, they are drawn
// as silver.
TEST_F(BrowseButtonTest, SilverIsTransparentAndTheFolderCentred) {
    EXPECT_EQ(button.picturePosition(), (Point{29, 4}));
    EXPECT_EQ(Px(29, 4), Rgb(236, 236, 235));  // a silver pixel: the gradient row 4 shows
    EXPECT_EQ(Px(29 + 1, 4 + 3), 0u);          // the outline
    EXPECT_EQ(Px(29 + 5, 4 + 8), Rgb(255, 255, 0));
    button.SetUseMaskColor(false);
    EXPECT_EQ(Px(29, 4), 0xC0C0C0u);
}

TEST_F(BrowseButtonTest, PressedMovesThePictureAndDisabledGreysIt) {
    // Pressing moves the picture by (1, 1). When disabled, it is drawn in grey and the old spot
    // shows the flat disabled face.
    button.OnMouseDown(kLeftButton, 0, 10, 10);
    EXPECT_EQ(Px(29 + 6, 4 + 9), Rgb(255, 255, 0));
    EXPECT_EQ(Px(29 + 2, 4 + 4), 0u);  // the outline pixel (1,3) moved by (1,1)
    button.OnMouseUp(kLeftButton, 0, 10, 10);
    button.SetEnabled(false);
    // Yellow in grey: round(0.3 * 255) = 76 (half to even), 76 + 0.59 * 255 = 226.45 -> 226.
    EXPECT_EQ(Px(29 + 6, 4 + 9), 0xE2E2E2u);
    EXPECT_EQ(Px(29 + 1, 4 + 4), Rgb(216, 216, 210));  // nothing at the unmoved place
}

TEST_F(BrowseButtonTest, DarkPartsAndBlending) {
    // Disabled style 9 draws only the dark pixels, in shadow + 13: 128 + 13 = 141 (0x8D). Yellow
    // is not drawn, so the face shows.
    button.SetButtonType(9);
    button.SetEnabled(false);
    // Disabled style 9: only the dark parts, in shadow + 13.
    EXPECT_EQ(Px(29 + 1, 4 + 3), 0x8D8D8Du);
    EXPECT_EQ(Px(29 + 5, 4 + 8), 0xC0C0C0u);
    button.SetEnabled(true);
    // Style 9 not hovered: two thirds picture, one third face.
    EXPECT_EQ(Px(29 + 5, 4 + 8), Rgb((192 + 510) / 3, (192 + 510) / 3, 192 / 3));
}

// The stored numbers are read as the C library's strtoll reads them, the whole text or nothing.
TEST(StoredNumber, ReadsAsTheCLibraryDoes) {
    // The reference trims spaces but not tabs. "&H" followed by at least one more character means
    // base 16, with one trailing "&" dropped. Empty text gives the fallback. Otherwise strtoll
    // must use up the whole text, or the fallback is returned.
    const auto reference = [](std::string t, long long fallback) {
        const auto first = t.find_first_not_of(' ');
        t = first == std::string::npos ? "" : t.substr(first, t.find_last_not_of(' ') - first + 1);
        int base = 10;
        if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h')) {
            t = t.substr(2);
            if (!t.empty() && t.back() == '&') t.pop_back();
            base = 16;
        }
        if (t.empty()) return fallback;
        char* end = nullptr;
        const long long value = std::strtoll(t.c_str(), &end, base);
        return end && *end == '\0' ? value : fallback;
    };
    // The cases cover signs, surrounding blanks and tabs, a leading 0x inside the hex form, text
    // that is too short or has extra characters, and values at and past the long long range, where
    // strtoll clamps.
    for (const char* text : {"",
                             " ",
                             "0",
                             "12",
                             "  12  ",
                             "+7",
                             "-7",
                             "- 7",
                             "+",
                             "-",
                             "\t5",
                             "5\t",
                             "1e3",
                             "0x10",
                             "007",
                             "2147483648",
                             "-2147483649",
                             "9223372036854775807",
                             "9223372036854775808",
                             "-9223372036854775808",
                             "-9223372036854775809",
                             "99999999999999999999999",
                             "&H8000000F&",
                             "&h8000000f&",
                             "&HFF",
                             "&H&",
                             "&H",
                             "&H-1F&",
                             "&H+ff&",
                             "&H0x1F&",
                             "&H0X&",
                             "&H0x&",
                             "&H0xg&",
                             "&HFFFFFFFFFFFFFFFF&",
                             "&H7FFFFFFFFFFFFFFF&",
                             "&H 1F&",
                             "&HG&",
                             "&H1F&&",
                             "12a",
                             "-0",
                             "&H-8000000000000000&",
                             "&H-8000000000000001&"}) {
        // Every case is compared with the reference, using the same fallback of 42, so the two
        // must agree on both results and fallbacks.
        EXPECT_EQ(ParseStoredNumber(text, 42), reference(text, 42)) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace nf::test
