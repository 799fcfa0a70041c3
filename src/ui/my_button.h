// MyButton: the push button of every window. It draws itself completely on a canvas, keeps its
// own look state (normal, hover, pressed, focused, disabled, toggled), shapes its window region
// and raises its own events. The window system stays behind ButtonHost: a window procedure
// forwards its messages to the On... methods and carries out what the host interface asks for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/callback.h"
#include "ui/canvas.h"
#include "ui/picture.h"

namespace nf {

// A colour property may name a system colour instead: this flag plus the GetSysColor index.
constexpr Color kSysColorRef = 0x80000000;
constexpr int kColorHighlight = 13;
constexpr int kColorBtnFace = 15;
constexpr int kColorBtnShadow = 16;
constexpr int kColorBtnText = 18;
constexpr int kColorBtnHighlight = 20;
constexpr int kColor3dDkShadow = 21;
constexpr int kColor3dLight = 22;

// Mouse buttons as the events report them (one bit each), and the keys the button reacts to.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kMiddleButton = 4;
constexpr int kKeySpace = 0x20;
constexpr int kKeyLeft = 0x25;
constexpr int kKeyUp = 0x26;
constexpr int kKeyRight = 0x27;
constexpr int kKeyDown = 0x28;

// Mouse pointers the button passes to its window.
constexpr int kPointerDefault = 0;
constexpr int kPointerArrow = 1;
constexpr int kPointerCustom = 99;
constexpr int kHandCursorResource = 101;

// Look states of Redraw.
constexpr int kStateNormal = 0;
constexpr int kStatePressed = 2;

// What the button needs from the window system. Everything is called synchronously from the
// button's own methods.
class ButtonHost {
public:
    virtual ~ButtonHost() = default;

    // The persistent image of the button, as large as its client area; what was drawn last is
    // what the window shows.
    virtual Canvas& Surface() = 0;
    virtual Color SysColor(int index) = 0;  // GetSysColor
    // The parent's device context colours (GetDC, GetBkColor/GetTextColor, ReleaseDC each time).
    virtual Color ParentBackColor() = 0;
    virtual Color ParentTextColor() = 0;
    // The container shows this button as its default one.
    virtual bool IsDefaultButton() = 0;
    // GetNearestColor on the button's device context (the identity on true-colour displays).
    virtual Color NearestColor(Color color) = 0;
    // What lies under the button: set the window's height to 0, let pending messages run so the
    // parent repaints there, copy the parent's pixels at the button's place (width x height),
    // restore the height. Size changes meanwhile reach OnResize, which ignores them.
    virtual Picture CaptureBackground(int width, int height) = 0;

    virtual void StartHoverTimer() = 0;  // a 3 ms timer that calls OnHoverTick
    virtual void StopHoverTimer() = 0;
    virtual void CaptureMouse() = 0;           // SetCapture
    virtual void ReleaseMouse() = 0;           // ReleaseCapture
    virtual void MoveFocus(bool forward) = 0;  // to the next control as Tab, or back as Shift+Tab
    virtual void ApplyRegion(const Region& region) = 0;  // SetWindowRgn, repainting
    virtual void EnableWindow(bool enabled) = 0;
    // pointer: 0 default, 1 arrow, 99 custom; cursorResource: the cursor to use, 0 for none.
    virtual void SetPointer(int pointer, int cursorResource) = 0;
    virtual void Invalidate() = 0;  // the image changed: repaint when convenient
    virtual void UpdateNow() = 0;   // repaint now (UpdateWindow)
};

// The colours a drawing uses, derived from the colour source.
struct ButtonColors {
    Color face = 0, hoverFace = 0, text = 0, hoverText = 0;
    Color shadow = 0, light = 0, highlight = 0, darkShadow = 0;
    Color selection = 0, paleSelection = 0, mask = 0, liftedFace = 0;
};

struct ButtonProperties {
    int buttonType = 2;  // drawing style 1..14
    std::string caption;
    bool enabled = true;
    FontSpec font;
    int colorScheme = 1;  // 1 system, 2 custom, 3 standard grey, 4 the parent's colours
    bool showFocusRect = true;
    Color backColor = kSysColorRef | kColorBtnFace;
    Color backOver = kSysColorRef | kColorBtnFace;
    Color foreColor = kSysColorRef | kColorBtnText;
    Color foreOver = kSysColorRef | kColorBtnText;
    Color maskColor = kFaceGrey;
    int mousePointer = kPointerDefault;
    int mouseIcon = 0;  // a cursor resource, 0 for none
    Picture pictureNormal;
    Picture pictureOver;
    bool useMaskColor = true;
    bool softBevel = false;
    int picturePosition = 0;  // 0 left, 1 right, 2 above, 3 below, 4 behind the caption
    bool useGreyscale = false;
    int specialEffect = 0;  // 0 none, 1 raised, 2 sunken, 3 shadow
    bool handPointer = false;
    bool checkBoxBehaviour = false;
    bool value = false;
};

// Stored properties as name/value pairs, in the order they were stored.
using PropertyBag = std::vector<std::pair<std::string, std::string>>;

// The value stored under name, whatever the case of either (the last one when several match);
// nullptr when there is none.
const std::string* FindProperty(const PropertyBag& bag, std::string_view name);

// The stored form of the settings every button of the program is created with.
PropertyBag ProgramButtonProperties(const std::string& caption, const FontSpec& font);
// A stored number: decimal, or hex as "&H..&"; the fallback when the text is not one.
long long ParseStoredNumber(const std::string& text, long long fallback);

class MyButton {
public:
    explicit MyButton(ButtonHost& host);

    // Events. Mouse events carry the button bits, the shift state and client coordinates.
    Callback<void()> onClick;
    Callback<void(int button, int shift, int x, int y)> onMouseDown;
    Callback<void(int button, int shift, int x, int y)> onMouseMove;
    Callback<void(int button, int shift, int x, int y)> onMouseUp;
    Callback<void(char key)> onKeyPress;
    Callback<void(int key, int shift)> onKeyDown;
    Callback<void(int key, int shift)> onKeyUp;
    Callback<void()> onMouseOver;
    Callback<void()> onMouseOut;

    // While set, changing BackColor or ForeColor also sets BackOver or ForeOver, and choosing
    // style 5 makes the font bold, as a form designer would.
    bool designMode = false;

    // --- Properties -----------------------------------------------------------------------------
    // A new button placed on a form: captioned with its name, in the container's font.
    void InitNew(const std::string& name, const FontSpec& containerFont);
    // Stored short names ("BTYPE", "TX", ...) in any case; absent names take their defaults.
    // Pictures and the mouse icon are not text: set them with their setters.
    void LoadProperties(const PropertyBag& bag);
    // Every stored property under its short name in lower case.
    PropertyBag StoreProperties() const;

    const ButtonProperties& props() const { return p_; }
    void SetButtonType(int style);
    void SetCaption(const std::string& caption);
    void SetEnabled(bool enabled);
    void SetFont(const FontSpec& font);
    void SetFontBold(bool on);
    void SetFontItalic(bool on);
    void SetFontUnderline(bool on);
    void SetFontName(const std::string& name);
    void SetFontSize(double points);
    int FontSize() const;  // rounded to whole points
    void SetColorScheme(int scheme);
    void SetShowFocusRect(bool on);
    void SetBackColor(Color color);
    void SetBackOver(Color color);
    void SetForeColor(Color color);
    void SetForeOver(Color color);
    void SetMaskColor(Color color);
    void SetMousePointer(int pointer);
    void SetMouseIcon(int cursorResource);
    void SetPictureNormal(const Picture& picture);
    void SetPictureOver(const Picture& picture);
    void SetUseMaskColor(bool on);
    void SetSoftBevel(bool on);
    void SetPicturePosition(int position);
    void SetUseGreyscale(bool on);
    void SetSpecialEffect(int effect);
    void SetHandPointer(bool on);
    void SetCheckBoxBehaviour(bool on);
    void SetValue(bool on);

    // --- Input: one call per window message --------------------------------------------------
    void OnResize(int width, int height);                    // WM_SIZE: client width and height
    void OnMouseMove(int buttons, int shift, int x, int y);  // WM_MOUSEMOVE (also while captured)
    void OnHoverTick(bool pointerOnButton);  // hover timer: WindowFromPoint(GetCursorPos) == button
    void OnMouseDown(int button, int shift, int x, int y);  // WM_xBUTTONDOWN; asks for capture
    // WM_xBUTTONUP; releases the capture and, when released over the button after a press on
    // it, goes on as OnClick: the backend does not call OnClick for mouse releases.
    void OnMouseUp(int button, int shift, int x, int y);
    void OnClick();  // a click: acts only when the remembered press was the left button
    void OnDoubleClick(int button, int shift, int x, int y);  // WM_xBUTTONDBLCLK
    void OnKeyDown(int key, int shift);                       // WM_KEYDOWN: virtual-key code
    void OnKeyUp(int key, int shift);                         // WM_KEYUP
    void OnKeyPress(char key);                                // WM_CHAR
    void OnAccessKey();         // the caption's access key was pressed (AccessKey())
    void OnFocus(bool gained);  // WM_SETFOCUS (true) / WM_KILLFOCUS (false)
    void OnAmbientChanged();    // system or parent colours or the default button changed
    void Show();                // the window is shown: redraw enabled, state 0 drawn
    void Hide();                // the window is hidden: drawing stops
    // Captures the background again (style 11), recomputes colours and layout, enables
    // drawing and redraws the last state.
    void Refresh();
    void DisableRefresh();  // no drawing until Refresh or the next Show

    // Draws state 0 (normal) or 2 (pressed); skipped when nothing changed unless forced.
    void Redraw(int state, bool forced);

    // --- What it shows ------------------------------------------------------------------------
    char AccessKey() const { return accessKey_; }  // lower case, 0 for none
    const ButtonColors& colors() const { return colors_; }
    const Region& region() const { return region_; }
    const Rect& textBox() const { return textBox_; }
    const Rect& pressedTextBox() const { return pressedTextBox_; }
    const Rect& focusBox() const { return focusBox_; }
    int captionWidth() const { return captionWidth_; }
    int captionHeight() const { return captionHeight_; }
    Point picturePosition() const { return pictureAt_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool hovered() const { return hovered_; }
    bool focused() const { return focused_; }
    bool redrawEnabled() const { return redrawEnabled_; }
    int lastState() const { return lastState_; }

private:
    enum class Caption {
        kNormal,
        kHover,
        kPressed,
        kEmbossed,
        kFlat,
        kDisabled3,
        kDisabled14,
        kPressed14
    };
    enum class Way { kCopy, kGrey, kBlend, kSilhouette, kDarkParts };

    Color Translate(Color color) const;
    ButtonColors DeriveColors(Color back) const;
    void UpdateColors() { colors_ = DeriveColors(p_.backColor); }
    Color Shift(Color color, int delta, bool blueRelative = false) const;
    void ComputeAccessKey();
    void Layout();
    void SizeChanged();
    void CaptureBackground();
    void ApplyPointer();

    void DrawStyle3(bool pressed);
    void DrawOtherStyle(bool pressed);
    void DrawStyle4Frame();
    void DrawStyle4PressedDetails();
    void DrawStyle14Face(const Callback<void()>& caption);
    void DrawCaption(Caption state);
    void DrawEffects(const Rect& box, Color base);
    void DrawFocus();
    void Bevel(int inset, Color leftTop, Color rightBottom);
    void Bevel(int inset, Color a, Color b, Color c, Color d);
    void DrawPictureCase(bool pressed);
    void PictureEffects(const Picture& picture, int x, int y, Color base);
    void PutPicture(const Picture& picture, int x, int y, Way way, Color flat = 0);

    ButtonHost& host_;
    Canvas* canvas_ = nullptr;  // set for the duration of a drawing
    ButtonProperties p_;
    ButtonColors colors_;
    int width_ = 0, height_ = 0;
    bool redrawEnabled_ = true;
    int lastState_ = kStateNormal;
    std::string lastCaption_;
    bool hovered_ = false;
    bool focused_ = false;
    bool hoverTimer_ = false;
    bool pressArmed_ = false;  // a press on the button waits for its release
    std::uint8_t lastButton_ = 0;
    std::uint8_t lastKey_ = 0;
    char accessKey_ = 0;
    Rect textBox_, pressedTextBox_, focusBox_;
    int captionWidth_ = 0, captionHeight_ = 0;
    Point pictureAt_;
    Region region_;
    Picture background_;
    bool backgroundTaken_ = false;
    bool capturing_ = false;
    Caption lastCaptionState_ = Caption::kNormal;
    bool captionDrawn_ = false;
};

}  // namespace nf
