/*
 * Implements a custom-drawn button: its stored properties, the colours derived from them, where
 * the caption and picture go, input handling and drawing in many styles. Everything outside the
 * object goes through a ButtonHost, which supplies the canvas, system colours, mouse capture, the
 * hover timer, the window region and invalidation. Setters change p_ and then call UpdateColors,
 * Layout or SizeChanged and Redraw as the change needs. All drawing happens inside Redraw, which
 * skips unchanged, hidden or zero-height repaints and sets canvas_ only for that call. Property
 * bags are read and written through tables of member pointers, so each name and its kind are
 * listed once.
 */
#include "ui/my_button.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/probes.h"
#include "ui/colors.h"

namespace nf {

namespace {

// The caption wraps at words and is centred both ways in its text box.
constexpr std::uint32_t kCaptionFlags = kDtWordBreak | kDtVCenter | kDtCenter;

// The style-3 outline and its corner pixels.
constexpr Color kStyle3Outline = 0x733C00;
constexpr Color kStyle3Corner = 0x7B4D10;

// The inner glow of style 3: warm under the pointer, cool with the focus.
struct GlowSet {
    // Used by DrawStyle3: a for the inner frame, b for the bottom line, c and d for the two top
    // lines, e for both side lines.
    Color a, b, c, d, e;
};
constexpr GlowSet kWarm{0x31B2FF, 0x0096E7, 0xCEF3FF, 0x8CDBFF, 0x6BCBFF};
constexpr GlowSet kCool{0xE7AE8C, 0xEF826B, 0xFFE7CE, 0xF7D7BD, 0xF0D1B5};

constexpr Color kStyle5FocusFrame = 0xCC9999;

// The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values, which
// the C library does not accept.
std::string Lower(std::string text) {
    for (auto& ch : text) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

// Strips spaces only, not tabs. An empty or all-space text gives an empty string, and " a b "
// gives "a b".
std::string Trim(const std::string& text) {
    auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Numbers as stored: decimal (colours may be negative, as signed 32-bit values) or "&H..&" hex.
// Read as the C library's strtoll reads them (blanks first, a sign, "0x" before hex digits, the
// largest value on overflow), by hand: its code would outweigh this many times over.
long long ParseStoredNumber(const std::string& text, long long fallback) {
    // The outer spaces go first, so the "&H" test sees the text's first real character: " &HFF& "
    // becomes "&HFF&".
    std::string_view t = text;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    unsigned base = 10;
    // Needs at least three characters. "&H" alone stays in base 10 and then fails on '&', which
    // gives fallback. The closing '&' is optional.
    if (t.size() > 2 && t[0] == '&' && (t[1] | 0x20) == 'h') {
        t.remove_prefix(2);
        if (!t.empty() && t.back() == '&') t.remove_suffix(1);
        base = 16;
    }
    // The value of a digit or letter, and one no base reaches for anything else.
    const auto digitValue = [](char c) -> unsigned {
        if (c >= '0' && c <= '9') return unsigned(c - '0');
        const char lower = char(c | 0x20);
        // Letters map to 10 through 35 in either case, and 99 is above every base used here, so
        // the digit test rejects that character.
        return lower >= 'a' && lower <= 'z' ? unsigned(lower - 'a' + 10) : 99;
    };
    // Tabs through carriage returns and spaces are skipped again, now after the hex prefix and
    // before the sign.
    while (!t.empty() && (t.front() == ' ' || (t.front() >= '\t' && t.front() <= '\r')))
        t.remove_prefix(1);
    const bool negative = !t.empty() && t.front() == '-';
    if (!t.empty() && (negative || t.front() == '+')) t.remove_prefix(1);
    // A "0x" after "&H" is skipped only when a hex digit follows it. "&H0x1F&" reads 31, while
    // "&H0x&" keeps the 0 and then fails on x, which gives fallback.
    if (base == 16 && t.size() > 2 && t[0] == '0' && (t[1] | 0x20) == 'x' && digitValue(t[2]) < 16)
        t.remove_prefix(2);
    // Nothing left after the sign or the prefix, as in "-" or an empty text, gives fallback.
    if (t.empty()) return fallback;
    // The limit is 2^63 - 1 for positive text and 2^63 for negative text, so
    // "-9223372036854775808" fits exactly.
    const unsigned long long limit = (1ULL << 63) - (negative ? 0 : 1);
    unsigned long long value = 0;
    bool overflow = false;
    for (char c : t) {
        const unsigned digit = digitValue(c);
        if (digit >= base) return fallback;
        // Tested before the multiply, so value never wraps. Once overflow is set, later characters
        // are still checked, so "99999999999999999999x" still gives fallback.
        if (value > (limit - digit) / base)
            overflow = true;
        else
            value = value * base + digit;
    }
    // Overflow gives the largest magnitude the sign allows.
    if (overflow) value = limit;
    // The negation is done on the unsigned value before the conversion. "&HFFFFFFFF&" gives
    // 4294967295, which the colour loader keeps as a 32-bit Color.
    return negative ? static_cast<long long>(0 - value) : static_cast<long long>(value);
}

namespace {

// Ignores case and outer spaces, so " TRUE " and "-1" give true. Anything else, such as "yes" or
// "2", gives fallback.
bool ParseBool(const std::string& text, bool fallback) {
    std::string t = Lower(Trim(text));
    if (t == "true" || t == "-1" || t == "1") return true;
    if (t == "false" || t == "0") return false;
    return fallback;
}

// Uppercase hex with no leading zeros, built from the low digit up. The do-while makes 0 give
// "&H0&", and kFaceGrey gives "&HC0C0C0&", which ParseStoredNumber reads back.
std::string FormatColor(Color color) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    do {
        hex.insert(hex.begin(), kDigits[color & 0xF]);
        color >>= 4;
    } while (color != 0);
    return "&H" + hex + "&";
}

std::string FormatBool(bool value) { return value ? "True" : "False"; }

// A size in points with at most two decimals, as forms store it: "8.25", "9.75", "10".
std::string FormatPoints(double points) {
    // 8.25 becomes 825 hundredths, which gives the text "8" and the fraction 25, so "8.25". For
    // 9.5 the fraction is 50, so the trailing zero is dropped and the text is "9.5".
    long hundredths = RoundHalfAway(points * 100);
    std::string text = DecimalText(hundredths / 100);
    long fraction = hundredths % 100;
    if (fraction != 0) {
        text += '.';
        text += char('0' + fraction / 10);
        if (fraction % 10 != 0) text += char('0' + fraction % 10);
    }
    return text;
}

// "Tahoma,8.25,bold,italic,underline": the name, the size in points, then the styles set.
std::string FormatFont(const FontSpec& font) {
    std::string out = font.name + ',' + FormatPoints(font.points);
    if (font.bold) out += ",bold";
    if (font.italic) out += ",italic";
    if (font.underline) out += ",underline";
    return out;
}

// Always returns at least one part: "" gives one empty part, and "a,,b" gives "a", "" and "b".
// ParseFont can therefore read parts[0] without a check.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == ',')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Starts from the font passed in. An empty name or an unreadable size keeps that font's value, but
// the three style flags are always cleared and then set only by the words listed.
FontSpec ParseFont(const std::string& text, FontSpec font) {
    std::vector<std::string> parts = SplitCommas(text);
    if (!Trim(parts[0]).empty()) font.name = Trim(parts[0]);
    if (parts.size() > 1) {
        // "8.25": whole points and a decimal fraction, read by hand like the numbers above.
        std::string size = Trim(parts[1]);
        double points = 0, scale = 1;
        // A second '.', a sign or any other character makes the size invalid. For "8.25" the loop
        // builds 8, then 8.2, then 8.25 as scale falls to 0.1 and 0.01.
        bool valid = !size.empty(), fraction = false;
        for (char c : size) {
            if (c == '.' && !fraction) {
                fraction = true;
            } else if (c >= '0' && c <= '9') {
                if (fraction) scale /= 10;
                points = fraction ? points + (c - '0') * scale : points * 10 + (c - '0');
            } else {
                valid = false;
            }
        }
        if (valid) font.points = points;
    }
    font.bold = font.italic = font.underline = false;
    for (std::size_t i = 2; i < parts.size(); ++i) {
        std::string part = Lower(Trim(parts[i]));
        if (part == "bold") font.bold = true;
        if (part == "italic") font.italic = true;
        if (part == "underline") font.underline = true;
    }
    return font;
}

// The stored properties read and written alike, by kind; colours are read in this order, so
// that an absent BackOver or ForeOver can follow the BackColor or ForeColor just read.
struct NumberProperty {
    const char* name;
    // A pointer to member, so one loop can read or write every entry of the table.
    int ButtonProperties::*member;
};
constexpr NumberProperty kNumberProperties[] = {{"btype", &ButtonProperties::buttonType},
                                                {"coltype", &ButtonProperties::colorScheme},
                                                {"picpos", &ButtonProperties::picturePosition},
                                                {"fx", &ButtonProperties::specialEffect}};

struct FlagProperty {
    const char* name;
    bool ButtonProperties::*member;
};
constexpr FlagProperty kFlagProperties[] = {{"enab", &ButtonProperties::enabled},
                                            {"focusr", &ButtonProperties::showFocusRect},
                                            {"umcol", &ButtonProperties::useMaskColor},
                                            {"soft", &ButtonProperties::softBevel},
                                            {"ngrey", &ButtonProperties::useGreyscale},
                                            {"hand", &ButtonProperties::handPointer},
                                            {"check", &ButtonProperties::checkBoxBehaviour},
                                            {"value", &ButtonProperties::value}};

struct ColorProperty {
    const char* name;
    Color ButtonProperties::*member;
    Color ButtonProperties::*follows;  // the colour an absent one takes, or its default
};
constexpr ColorProperty kColorProperties[] = {
    {"bcol", &ButtonProperties::backColor, nullptr},
    {"bcolo", &ButtonProperties::backOver, &ButtonProperties::backColor},
    {"fcol", &ButtonProperties::foreColor, nullptr},
    {"fcolo", &ButtonProperties::foreOver, &ButtonProperties::foreColor},
    {"mcol", &ButtonProperties::maskColor, nullptr}};

}  // namespace

// Compares keys ignoring ASCII case and scans the whole bag, so when a key appears twice the last
// one wins. Returns null when no key matches.
const std::string* FindProperty(const PropertyBag& bag, std::string_view name) {
    const std::string* found = nullptr;
    for (const auto& [key, value] : bag) {
        bool same = key.size() == name.size();
        for (std::size_t i = 0; same && i < key.size(); ++i)
            same = std::tolower(static_cast<unsigned char>(key[i])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        if (same) found = &value;
    }
    return found;
}

// The stored form of the program's own buttons: style 3 and colour scheme 2, which takes its face
// and text from the stored back and fore colours. Here those are the face grey and black, with the
// caption and font given.
PropertyBag ProgramButtonProperties(const std::string& caption, const FontSpec& font) {
    const std::string grey = FormatColor(kFaceGrey);
    return {{"btype", "3"},    {"tx", caption},    {"enab", "True"},   {"font", FormatFont(font)},
            {"coltype", "2"},  {"focusr", "True"}, {"bcol", grey},     {"bcolo", grey},
            {"fcol", "&H0&"},  {"fcolo", "&H0&"},  {"mcol", grey},     {"mptr", "1"},
            {"umcol", "True"}, {"soft", "False"},  {"picpos", "0"},    {"ngrey", "False"},
            {"fx", "0"},       {"hand", "False"},  {"check", "False"}, {"value", "False"}};
}

MyButton::MyButton(ButtonHost& host) : host_(host) { UpdateColors(); }

// ---- Properties -------------------------------------------------------------------------------

void MyButton::InitNew(const std::string& name, const FontSpec& containerFont) {
    // A newly placed button starts from the defaults, with the control's name as its caption and
    // the container's font.
    p_ = ButtonProperties{};
    p_.caption = name;
    p_.font = containerFont;
    // Colours are derived first, so that the back and fore colours can start as the face and text
    // now held in colors_.
    UpdateColors();
    p_.backColor = p_.backOver = colors_.face;
    p_.foreColor = p_.foreOver = colors_.text;
    ComputeAccessKey();
    Layout();
}

void MyButton::LoadProperties(const PropertyBag& bag) {
    // Absent or unreadable numbers and flags take the values of a fresh ButtonProperties, not the
    // button's current ones.
    const ButtonProperties defaults;
    for (const auto& [name, member] : kNumberProperties) {
        const std::string* value = FindProperty(bag, name);
        p_.*member = value ? int(ParseStoredNumber(*value, defaults.*member)) : defaults.*member;
    }
    for (const auto& [name, member] : kFlagProperties) {
        const std::string* value = FindProperty(bag, name);
        p_.*member = value ? ParseBool(*value, defaults.*member) : defaults.*member;
    }
    for (const auto& [name, member, follows] : kColorProperties) {
        const std::string* value = FindProperty(bag, name);
        // An absent or unreadable over colour takes the base colour read just before it; for
        // example, bcolo follows bcol.
        const Color fallback = follows ? p_.*follows : defaults.*member;
        // Only the low 32 bits are kept, so a negative decimal keeps its bit pattern: -1 gives
        // 0xFFFFFFFF.
        p_.*member = value ? Color(std::uint32_t(ParseStoredNumber(*value, fallback))) : fallback;
    }
    const std::string* caption = FindProperty(bag, "tx");
    p_.caption = caption ? *caption : defaults.caption;
    // Without a font entry the current font stays; with one, the entry is parsed over the current
    // font.
    if (const std::string* font = FindProperty(bag, "font")) p_.font = ParseFont(*font, p_.font);
    const std::string* pointer = FindProperty(bag, "mptr");
    // Narrowed to 16 bits, as SetMousePointer also does, so 65535 reads as -1.
    p_.mousePointer = pointer
                          ? int(std::int16_t(ParseStoredNumber(*pointer, defaults.mousePointer)))
                          : defaults.mousePointer;

    // These run after every field is set, because enabling, the pointer, the colours, the layout
    // and the access key each read the loaded values.
    host_.EnableWindow(p_.enabled);
    ApplyPointer();
    UpdateColors();
    Layout();
    ComputeAccessKey();
}

// Writes caption, font and pointer first, then every table entry, in the forms the loaders read
// back.
PropertyBag MyButton::StoreProperties() const {
    PropertyBag bag{
        {"tx", p_.caption}, {"font", FormatFont(p_.font)}, {"mptr", DecimalText(p_.mousePointer)}};
    for (const auto& [name, member] : kNumberProperties)
        bag.emplace_back(name, DecimalText(p_.*member));
    for (const auto& [name, member] : kFlagProperties)
        bag.emplace_back(name, FormatBool(p_.*member));
    for (const auto& [name, member, follows] : kColorProperties)
        bag.emplace_back(name, FormatColor(p_.*member));
    return bag;
}

void MyButton::SetButtonType(int style) {
    p_.buttonType = style;
    // Style 5 makes the font bold only at design time, and choosing another style later leaves the
    // bold on.
    if (designMode && style == 5) p_.font.bold = true;
    // Style 11 draws a copy of what lies behind the button, so it is captured now if drawing is
    // on; otherwise Show captures it.
    if (style == 11 && redrawEnabled_) CaptureBackground();
    UpdateColors();  // the lifted face is blue-relative only for style 3
    // SizeChanged rather than Layout, because the focus box and the window region depend on the
    // style.
    SizeChanged();
}

void MyButton::SetCaption(const std::string& caption) {
    p_.caption = caption;
    ComputeAccessKey();
    Layout();
    // Not forced: Redraw still paints, because the new caption differs from lastCaption_.
    Redraw(lastState_, false);
}

void MyButton::SetEnabled(bool enabled) {
    p_.enabled = enabled;
    Redraw(lastState_, true);
    host_.EnableWindow(enabled);
}

void MyButton::SetFont(const FontSpec& font) {
    p_.font = font;
    Layout();
    Redraw(lastState_, true);
}

// Each font setter copies the font, changes one field and goes through SetFont, so the layout and
// the drawing follow the change.
void MyButton::SetFontBold(bool on) {
    FontSpec font = p_.font;
    font.bold = on;
    SetFont(font);
}

void MyButton::SetFontItalic(bool on) {
    FontSpec font = p_.font;
    font.italic = on;
    SetFont(font);
}

void MyButton::SetFontUnderline(bool on) {
    FontSpec font = p_.font;
    font.underline = on;
    SetFont(font);
}

void MyButton::SetFontName(const std::string& name) {
    FontSpec font = p_.font;
    font.name = name;
    SetFont(font);
}

void MyButton::SetFontSize(double points) {
    FontSpec font = p_.font;
    font.points = points;
    SetFont(font);
}

// Whole points, halves to even: 8.5 gives 8, 9.5 gives 10 and 8.25 gives 8.
int MyButton::FontSize() const { return RoundHalfEven(p_.font.points); }

void MyButton::SetColorScheme(int scheme) {
    p_.colorScheme = scheme;
    UpdateColors();
    Redraw(lastState_, true);
}

void MyButton::SetShowFocusRect(bool on) {
    p_.showFocusRect = on;
    Redraw(lastState_, true);
}

void MyButton::SetBackColor(Color color) {
    p_.backColor = color;
    // At design time the over colour follows the base colour; at run time the two are set
    // separately.
    if (designMode) p_.backOver = color;
    UpdateColors();
    Redraw(lastState_, true);
}

void MyButton::SetBackOver(Color color) {
    p_.backOver = color;
    UpdateColors();
    Redraw(lastState_, true);
}

void MyButton::SetForeColor(Color color) {
    p_.foreColor = color;
    if (designMode) p_.foreOver = color;
    UpdateColors();
    Redraw(lastState_, true);
}

void MyButton::SetForeOver(Color color) {
    p_.foreOver = color;
    UpdateColors();
    Redraw(lastState_, true);
}

void MyButton::SetMaskColor(Color color) {
    p_.maskColor = color;
    UpdateColors();
    Redraw(lastState_, true);
}

void MyButton::SetMousePointer(int pointer) {
    p_.mousePointer = int(std::int16_t(pointer));
    ApplyPointer();
}

void MyButton::SetMouseIcon(int cursorResource) {
    p_.mouseIcon = cursorResource;
    ApplyPointer();
}

void MyButton::SetPictureNormal(const Picture& picture) {
    p_.pictureNormal = picture;
    Layout();
    Redraw(lastState_, true);
}

void MyButton::SetPictureOver(const Picture& picture) {
    p_.pictureOver = picture;
    // The over picture shows only while the pointer is over the button, so no repaint is needed
    // otherwise.
    if (hovered_) Redraw(lastState_, true);
}

void MyButton::SetUseMaskColor(bool on) {
    p_.useMaskColor = on;
    // The mask affects only the picture, so a button without one is not repainted.
    if (!p_.pictureNormal.Empty()) Redraw(lastState_, true);
}

void MyButton::SetSoftBevel(bool on) {
    p_.softBevel = on;
    UpdateColors();
    Redraw(lastState_, true);
}

void MyButton::SetPicturePosition(int position) {
    p_.picturePosition = position;
    Layout();
    Redraw(lastState_, true);
}

void MyButton::SetUseGreyscale(bool on) {
    p_.useGreyscale = on;
    if (!p_.pictureNormal.Empty()) Redraw(lastState_, true);
}

void MyButton::SetSpecialEffect(int effect) {
    p_.specialEffect = effect;
    Redraw(lastState_, true);
}

void MyButton::SetHandPointer(bool on) {
    p_.handPointer = on;
    // Turning the hand off goes back to the arrow and clears any custom mouse icon.
    p_.mouseIcon = on ? kHandCursorResource : 0;
    p_.mousePointer = on ? kPointerCustom : kPointerArrow;
    ApplyPointer();
}

void MyButton::SetCheckBoxBehaviour(bool on) {
    p_.checkBoxBehaviour = on;
    Redraw(lastState_, true);
}

// Without check-box behaviour the value is stored but does not change the look.
void MyButton::SetValue(bool on) {
    p_.value = on;
    // Redraw turns state 0 into the pressed look while the value is on.
    if (p_.checkBoxBehaviour) Redraw(kStateNormal, true);
}

void MyButton::ApplyPointer() { host_.SetPointer(p_.mousePointer, p_.mouseIcon); }

// ---- Colours ----------------------------------------------------------------------------------

Color MyButton::Translate(Color color) const {
    // A colour with the kSysColorRef bit is a reference: its low byte is the system colour index
    // passed to the host. Any other colour keeps its low 24 bits.
    if (color & kSysColorRef) return host_.SysColor(int(color & 0xFF)) & 0xFFFFFF;
    return color & 0xFFFFFF;
}

// Every shift the button makes follows its soft-bevel setting, which halves the delta: -64 becomes
// -32.
Color MyButton::Shift(Color color, int delta, bool blueRelative) const {
    return ShiftColor(color, delta, blueRelative, p_.softBevel);
}

// Fills the whole palette for one drawing according to the colour scheme. Scheme 2 takes the
// stored colours with back as the face, 3 uses fixed grey values, 4 takes the parent's colours,
// and any other scheme uses the system button colours. Schemes 2 and 4 shift their bevel colours
// from the face. back is a parameter so that Redraw can derive a hover palette from backOver.
ButtonColors MyButton::DeriveColors(Color back) const {
    ButtonColors c;
    auto shiftedFromFace = [&] {
        // Without soft bevel, a face of 0xC0C0C0 gives shadow 0x808080, light 0xDFDFDF, highlight
        // 0xEFEFEF and a black dark shadow.
        c.shadow = Shift(c.face, -64);
        c.light = Shift(c.face, 31);
        c.highlight = Shift(c.face, 47);
        c.darkShadow = Shift(c.face, -192);
    };
    switch (p_.colorScheme) {
    case 2:
        c.face = Translate(back);
        c.hoverFace = Translate(p_.backOver);
        c.text = Translate(p_.foreColor);
        c.hoverText = Translate(p_.foreOver);
        shiftedFromFace();
        c.selection = Shift(c.face, -128);
        c.paleSelection = c.face;
        break;
    case 3:
        c.face = c.hoverFace = kFaceGrey;
        c.text = c.hoverText = 0;
        c.shadow = 0x808080;
        c.light = 0xDFDFDF;
        c.highlight = 0xFFFFFF;
        c.darkShadow = 0;
        c.selection = 0x800000;
        c.paleSelection = 0xD1ADAD;
        break;
    case 4:
        c.face = c.hoverFace = host_.ParentBackColor() & 0xFFFFFF;
        c.text = c.hoverText = host_.ParentTextColor() & 0xFFFFFF;
        shiftedFromFace();
        c.selection = host_.SysColor(kColorHighlight) & 0xFFFFFF;
        // Lightening by 176 turns a selection channel of 0 into 176, and one of 128 into 176 + 128
        // * 79 / 255 = 215.
        c.paleSelection = LightenColor(c.selection, 176);
        break;
    default:
        c.face = c.hoverFace = host_.SysColor(kColorBtnFace) & 0xFFFFFF;
        c.text = c.hoverText = host_.SysColor(kColorBtnText) & 0xFFFFFF;
        c.shadow = host_.SysColor(kColorBtnShadow) & 0xFFFFFF;
        c.light = host_.SysColor(kColor3dLight) & 0xFFFFFF;
        c.highlight = host_.SysColor(kColorBtnHighlight) & 0xFFFFFF;
        c.darkShadow = host_.SysColor(kColor3dDkShadow) & 0xFFFFFF;
        c.selection = host_.SysColor(kColorHighlight) & 0xFFFFFF;
        c.paleSelection = LightenColor(c.selection, 176);
        break;
    }
    c.mask = Translate(p_.maskColor);
    // Only style 3 scales blue by its own value, so a bluish face lifts bluer. Without soft bevel,
    // grey 0xC0C0C0 lifts to 0xF0F0F0 either way.
    c.liftedFace = Shift(c.face, 48, p_.buttonType == 3);
    return c;
}

// ---- Access key, layout, size -----------------------------------------------------------------

void MyButton::ComputeAccessKey() {
    // The first '&' that is not doubled marks the key, lowercased: "&&Save &As" gives 'a'. A
    // trailing '&', or a caption shorter than two characters, gives no key (0).
    accessKey_ = 0;
    const std::string& text = p_.caption;
    if (text.size() < 2) return;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;  // "&&" shows a plain "&"
            continue;
        }
        accessKey_ = char(std::tolower(static_cast<unsigned char>(text[i + 1])));
        return;
    }
}

// Works out where the caption and the picture go. The caption is measured in the area left beside
// the picture, then centred in the whole button, and the picture is placed next to it. Positions 0
// to 3 put the picture left of, right of, above or below the text. Values outside 0 to 4 act as 0,
// and 4 centres the picture behind the text.
void MyButton::Layout() {
    const int w = width_, h = height_;
    const Picture& picture = p_.pictureNormal;
    const int pw = picture.Empty() ? 0 : picture.width;
    const int ph = picture.Empty() ? 0 : picture.height;
    const int position =
        p_.picturePosition >= 0 && p_.picturePosition <= 4 ? p_.picturePosition : 0;

    Rect area;
    switch (position) {
    case 0:
        area = {pw + 1, 1, w - 2, h - 2};
        break;
    case 1:
        area = {1, 1, w - pw - 2, h - 2};
        break;
    case 2:
        area = {1, ph + 1, w - 2, h - 2};
        break;
    case 3:
        area = {1, 1, w - 2, h - ph - 2};
        break;
    default:
        area = {1, 1, w - 2, h - 2};
        break;
    }
    Canvas& canvas = host_.Surface();
    canvas.SetFont(p_.font);
    Rect measured = canvas.MeasureText(p_.caption, area, kDtCalcRect | kDtWordBreak);
    captionWidth_ = measured.Width();
    captionHeight_ = measured.Height();

    // Centres the measured box in the button. For position 1 the picture width and a 4-pixel gap
    // are taken off too: w 100, measured right 60 and pw 16 give dx (100 - 60 - 16 - 4) / 2 = 10.
    int dx = (w - measured.right) / 2, dy = (h - measured.bottom) / 2;
    if (position == 1) dx = (w - measured.right - pw - 4) / 2;
    if (position == 3) dy = (h - measured.bottom - ph - 4) / 2;
    textBox_ = measured.Offset(dx, dy);
    // One pixel right and down, for the sunken look of the pressed states.
    pressedTextBox_ = textBox_.Offset(1, 1);

    if (picture.Empty()) return;
    // A caption of spaces only counts as no caption, so the picture is centred.
    if (Trim(p_.caption).empty() || position == 4) {
        pictureAt_ = {(w - pw) / 2, (h - ph) / 2};
        return;
    }
    switch (position) {
    case 0:
        // 4 pixels separate the picture from the text sideways, and 2 above or below.
        pictureAt_ = {textBox_.left - pw - 4, (h - ph) / 2};
        break;
    case 1:
        pictureAt_ = {textBox_.right + 4, (h - ph) / 2};
        break;
    case 2:
        pictureAt_ = {(w - pw) / 2, textBox_.top - ph - 2};
        break;
    default:
        pictureAt_ = {(w - pw) / 2, textBox_.bottom + 2};
        break;
    }
}

void MyButton::OnResize(int width, int height) {
    if (capturing_) return;  // the style-11 capture shrinks the window on purpose
    // Negative sizes become 0, and a height of 0 stops both SizeChanged and Redraw from drawing.
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    SizeChanged();
}

void MyButton::SizeChanged() {
    const int w = width_, h = height_;
    const int style = p_.buttonType;
    const Rect client{0, 0, w, h};
    if (style >= 7 && style <= 13) {
        // The focus box is inset 3 for styles 7 to 13, 5 and moved by one for style 14, and 4 for
        // every other style.
        focusBox_ = client.Inflate(-3, -3);
    } else if (style == 14) {
        focusBox_ = client.Inflate(-5, -5).Offset(1, 1);
    } else {
        focusBox_ = client.Inflate(-4, -4);
    }
    Layout();

    auto cut = [&](std::initializer_list<Point> points) {
        region_ = Region{client, false, points};
    };
    // Styles 3 and 4 lose three pixels at each corner, styles 1 and 14 one pixel, and style 5 only
    // the bottom-left and top-right pixels.
    if (style == 3 || style == 4) {
        // Three pixels off each corner.
        cut({{0, 0},
             {1, 0},
             {0, 1},
             {w - 1, 0},
             {w - 2, 0},
             {w - 1, 1},
             {0, h - 1},
             {1, h - 1},
             {0, h - 2},
             {w - 1, h - 1},
             {w - 2, h - 1},
             {w - 1, h - 2}});
    } else if (style == 1 || style == 14) {
        cut({{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}});
    } else if (style == 5) {
        cut({{0, h - 1}, {w - 1, 0}});
    } else {
        region_ = Region{client, style == 13, {}};
    }
    host_.ApplyRegion(region_);
    if (h > 0) Redraw(kStateNormal, true);
}

void MyButton::CaptureBackground() {
    // While capturing_ is set, OnResize ignores the size changes the host's capture makes, so
    // width_ and height_ keep the button's own size.
    capturing_ = true;
    background_ = host_.CaptureBackground(width_, height_);
    capturing_ = false;
    // Taken before the button had a size, it is taken again on the next show.
    backgroundTaken_ = !background_.Empty();
}

// ---- Input ------------------------------------------------------------------------------------

void MyButton::OnMouseMove(int buttons, int shift, int x, int y) {
    if (onMouseMove) onMouseMove(buttons, shift, x, y);
    // Unforced, so this repaints only if the look was pressed or the caption changed.
    if (!Rect{0, 0, width_, height_}.Contains({x, y})) {
        Redraw(kStateNormal, false);  // dragged out while holding the capture
    } else if (buttons == 0) {
        // Entering with no button held starts the hover timer once. Later moves do nothing until
        // OnHoverTick finds the pointer gone.
        if (hovered_) return;
        host_.StartHoverTimer();
        hoverTimer_ = true;
        hovered_ = true;
        Redraw(kStateNormal, true);
        if (onMouseOver) onMouseOver();
    } else if (buttons == kLeftButton) {
        // hovered_ is set only for this drawing, so styles that read it draw their pressed hover
        // look without starting the timer or the hover state.
        hovered_ = true;
        Redraw(kStatePressed, false);
        hovered_ = false;
    }
}

// The hover ends only on a tick while the timer runs and the pointer is off the button. The tick
// then stops the timer, redraws and reports that the mouse left.
void MyButton::OnHoverTick(bool pointerOnButton) {
    if (!hoverTimer_ || pointerOnButton) return;
    host_.StopHoverTimer();
    hoverTimer_ = false;
    hovered_ = false;
    Redraw(kStateNormal, true);
    if (onMouseOut) onMouseOut();
}

void MyButton::OnMouseDown(int button, int shift, int x, int y) {
    if (onMouseDown) onMouseDown(button, shift, x, y);
    // Remembered so that OnClick acts only on a left-button press.
    lastButton_ = std::uint8_t(button);
    // Armed here and disarmed on every release, so a release with no press on this button makes no
    // click.
    pressArmed_ = true;
    host_.CaptureMouse();
    if (button != kRightButton) Redraw(kStatePressed, false);
}

void MyButton::OnMouseUp(int button, int shift, int x, int y) {
    if (onMouseUp) onMouseUp(button, shift, x, y);
    host_.ReleaseMouse();
    if (button != kRightButton) Redraw(kStateNormal, false);
    // A click needs an armed press and a release inside the button, so releasing outside cancels
    // it.
    bool click = pressArmed_ && Rect{0, 0, width_, height_}.Contains({x, y});
    pressArmed_ = false;
    if (click) OnClick();
}

void MyButton::OnClick() {
    // Only the left button clicks, and not while disabled. With check-box behaviour the value
    // flips before the redraw, so the new pressed or normal look shows at once.
    if (lastButton_ != kLeftButton || !p_.enabled) return;
    if (p_.checkBoxBehaviour) p_.value = !p_.value;
    Redraw(kStateNormal, true);
    // Pushes the paint out before onClick, so the new look is on screen while the handler runs.
    host_.UpdateNow();
    if (onClick) onClick();
}

void MyButton::OnDoubleClick(int button, int, int, int) {
    if (button != kLeftButton) return;
    // The second press of a double click: pressed look, and the release must still arrive. It
    // is not a new click.
    lastButton_ = kLeftButton;
    Redraw(kStatePressed, false);
    host_.CaptureMouse();
}

void MyButton::OnKeyDown(int key, int shift) {
    if (onKeyDown) onKeyDown(key, shift);
    // Kept so that a space release clicks only when space was the last key pressed.
    lastKey_ = std::uint8_t(key);
    switch (key) {
    case kKeySpace:
        Redraw(kStatePressed, false);
        break;
    case kKeyLeft:
    case kKeyUp:
        // The arrow keys move the focus: left and up go back, right and down go forward.
        host_.MoveFocus(false);
        break;
    case kKeyRight:
    case kKeyDown:
        host_.MoveFocus(true);
        break;
    default:
        break;
    }
}

void MyButton::OnKeyUp(int key, int shift) {
    if (onKeyUp) onKeyUp(key, shift);
    // Space clicks on release, as the mouse does, and only when space was the last key pressed and
    // the button is enabled.
    if (key != kKeySpace || lastKey_ != kKeySpace || !p_.enabled) return;
    if (p_.checkBoxBehaviour) p_.value = !p_.value;
    Redraw(kStateNormal, false);
    host_.UpdateNow();
    if (onClick) onClick();
}

void MyButton::OnKeyPress(char key) {
    if (onKeyPress) onKeyPress(key);
}

void MyButton::OnAccessKey() {
    // The access key acts as a left click, so the button test in OnClick passes.
    lastButton_ = kLeftButton;
    OnClick();
}

void MyButton::OnFocus(bool gained) {
    focused_ = gained;
    Redraw(lastState_, true);
}

void MyButton::OnAmbientChanged() {
    UpdateColors();
    Redraw(lastState_, true);
}

void MyButton::Show() {
    redrawEnabled_ = true;
    // Style 11 captures on the first show that gives a non-empty picture, because
    // CaptureBackground leaves backgroundTaken_ false after an empty capture.
    if (p_.buttonType == 11 && !backgroundTaken_) CaptureBackground();
    UpdateColors();
    Redraw(kStateNormal, true);
}

void MyButton::Hide() { redrawEnabled_ = false; }

void MyButton::Refresh() {
    // Style 11 captures again on every refresh, so a changed background shows through.
    if (p_.buttonType == 11) CaptureBackground();
    UpdateColors();
    Layout();
    redrawEnabled_ = true;
    Redraw(lastState_, true);
}

void MyButton::DisableRefresh() { redrawEnabled_ = false; }

// ---- Drawing ----------------------------------------------------------------------------------

void MyButton::Redraw(int state, bool forced) {
    // A checked check-box button always draws pressed, whatever state the caller asked for.
    if (p_.checkBoxBehaviour && p_.value) state = kStatePressed;
    // Unforced calls stop here when the state and caption match the last drawing; forced calls
    // always get past this test.
    if (!forced && state == lastState_ && p_.caption == lastCaption_) return;
    // Tested before lastState_ is stored, so a hidden or zero-height button records nothing and
    // draws fully once it can.
    if (!redrawEnabled_ || height_ <= 0) return;
    lastState_ = state;
    lastCaption_ = p_.caption;

    Canvas& canvas = host_.Surface();
    canvas_ = &canvas;
    // Custom colours under the pointer: the whole drawing is made from the hover back colour.
    const bool hoverColors = p_.colorScheme == 2 && hovered_;
    // Under the pointer with scheme 2, this drawing uses a palette derived from backOver, and
    // UpdateColors restores the usual palette at the end.
    if (hoverColors) colors_ = DeriveColors(p_.backOver);
    canvas.SetFont(p_.font);
    canvas.Fill({0, 0, width_, height_}, colors_.face);
    // Reset so that DrawPictureCase can tell whether this style drew a caption to repeat over a
    // picture in position 4.
    captionDrawn_ = false;
    const bool pressed = state == kStatePressed;
    if (p_.buttonType == 3) {
        DrawStyle3(pressed);
    } else {
        DrawOtherStyle(pressed);
    }
    if (!p_.pictureNormal.Empty()) DrawPictureCase(pressed);
    if (hoverColors) UpdateColors();
    // canvas_ is valid only during this call, so the drawing helpers work only when Redraw calls
    // them.
    canvas_ = nullptr;
    host_.Invalidate();
}

// Draws style 3 from the lifted face, with blue-relative shifts: a gradient, the caption, a fixed
// outline with corner pixels, and inner lines. A disabled button is flat and darker. Pressed, it
// darkens the base and lightens the bottom and right edges. Otherwise it gets the warm glow when
// hovered, the cool glow when it has the focus or is the default button, or plain bevel lines.
void MyButton::DrawStyle3(bool pressed) {
    Canvas& c = *canvas_;
    const int w = width_, h = height_;
    const Color lifted = colors_.liftedFace;
    auto shift = [&](Color color, int delta) { return Shift(color, delta, true); };
    auto corners = [&](Color color) {
        for (Point p : {Point{1, 1}, Point{1, h - 2}, Point{w - 2, 1}, Point{w - 2, h - 2}})
            c.SetPixel(p, color);
    };
    // Row i of h darkens by up to 25: with h 23, row 23 gives -25 and row 12 gives the even
    // rounding of -13.04, -13.
    auto gradientStep = [h](int i) { return RoundHalfEven(-25.0 * i / h); };

    if (!p_.enabled) {
        c.Fill({0, 0, w, h}, shift(lifted, -24));
        DrawCaption(Caption::kDisabled3);
        c.Frame({0, 0, w, h}, shift(lifted, -84));
        corners(shift(lifted, -72));
        return;
    }
    if (pressed) {
        const Color base = shift(lifted, -32);
        // Pressed, the gradient runs from the bottom row up, so the darkest row is at the top.
        for (int i = 1; i <= h; ++i) c.Line({0, h - i}, {w, h - i}, shift(base, gradientStep(i)));
        DrawCaption(Caption::kPressed);
        c.Frame({0, 0, w, h}, kStyle3Outline);
        corners(kStyle3Corner);
        c.Line({2, h - 2}, {w - 2, h - 2}, shift(base, 16));
        c.Line({1, h - 3}, {w - 2, h - 3}, shift(base, 10));
        c.Line({w - 2, 2}, {w - 2, h - 2}, shift(base, 5));
        c.Line({w - 3, 3}, {w - 3, h - 3}, lifted);
        c.Line({2, 1}, {w - 2, 1}, shift(base, -32));
        c.Line({1, 2}, {w - 2, 2}, shift(base, -24));
        c.Line({1, 2}, {1, h - 2}, shift(base, -32));
        c.Line({2, 2}, {2, h - 2}, shift(base, -22));
        return;
    }
    // Not pressed, the darkening grows with y, so the bottom is darkest.
    for (int i = 1; i <= h; ++i) c.Line({0, i}, {w, i}, shift(lifted, gradientStep(i)));
    DrawCaption(hovered_ ? Caption::kHover : Caption::kNormal);
    c.Frame({0, 0, w, h}, kStyle3Outline);
    corners(kStyle3Corner);
    const GlowSet* glow = nullptr;
    if (hovered_) {
        glow = &kWarm;
    } else if (p_.showFocusRect && (focused_ || host_.IsDefaultButton())) {
        glow = &kCool;
    }
    if (glow) {
        c.Frame({1, 2, w - 1, h - 2}, glow->a);
        c.Line({2, h - 2}, {w - 2, h - 2}, glow->b);
        c.Line({2, 1}, {w - 2, 1}, glow->c);
        c.Line({1, 2}, {w - 1, 2}, glow->d);
        c.Line({2, 3}, {2, h - 3}, glow->e);
        c.Line({w - 3, 3}, {w - 3, h - 3}, glow->e);
        return;
    }
    c.Line({2, h - 2}, {w - 2, h - 2}, shift(lifted, -48));
    c.Line({1, h - 3}, {w - 2, h - 3}, shift(lifted, -32));
    c.Line({w - 2, 2}, {w - 2, h - 2}, shift(lifted, -36));
    c.Line({w - 3, 3}, {w - 3, h - 3}, shift(lifted, -24));
    c.Line({2, 1}, {w - 2, 1}, shift(lifted, 16));
    c.Line({1, 2}, {w - 2, 2}, shift(lifted, 10));
    c.Line({1, 2}, {1, h - 2}, shift(lifted, -5));
    c.Line({2, 3}, {2, h - 3}, shift(lifted, -10));
}

// The outer rectangle inset by the given pixels: left and top in one colour, right and bottom
// (their shared corners included) in the other.
void MyButton::Bevel(int inset, Color leftTop, Color rightBottom) {
    Canvas& c = *canvas_;
    const int l = inset, t = inset, r = width_ - inset - 1, b = height_ - inset - 1;
    // Nothing is drawn when the inset leaves no rectangle: inset 1 on a 2-pixel-wide button gives
    // r 0, which is less than l 1.
    if (r < l || b < t) return;
    c.Line({l, t}, {r, t}, leftTop);
    c.Line({l, t}, {l, b}, leftTop);
    c.Line({r, t}, {r, b + 1}, rightBottom);
    c.Line({l, b}, {r, b}, rightBottom);
}

// Two nested bevels: a and b at the inset given, c and d one pixel further in.
void MyButton::Bevel(int inset, Color a, Color b, Color c, Color d) {
    Bevel(inset, a, b);
    Bevel(inset + 1, c, d);
}

// Draws every style but 3 over the filled face. The caption look is chosen once, in this order:
// disabled gives embossed, then pressed, hovered, normal. Some styles choose their own look
// instead. Style 10 and unknown styles draw nothing here, which leaves the face and any picture.
void MyButton::DrawOtherStyle(bool pressed) {
    Canvas& c = *canvas_;
    const int w = width_, h = height_;
    const ButtonColors& k = colors_;
    const bool enabled = p_.enabled;
    const bool isDefault = host_.IsDefaultButton();
    const Caption caption = !enabled   ? Caption::kEmbossed
                            : pressed  ? Caption::kPressed
                            : hovered_ ? Caption::kHover
                                       : Caption::kNormal;

    switch (p_.buttonType) {
    case 1:
        DrawCaption(caption);
        // Style 1 draws two bevels, sunken only when enabled and pressed, inside a dark frame.
        if (enabled && pressed) {
            Bevel(1, k.shadow, k.highlight, k.shadow, k.highlight);
        } else {
            Bevel(1, k.highlight, k.shadow, k.highlight, k.shadow);
        }
        c.Frame({0, 0, w, h}, k.darkShadow);
        if (enabled) DrawFocus();
        break;
    case 2:
        DrawCaption(caption);
        if (!enabled) {
            Bevel(0, k.highlight, k.darkShadow, k.light, k.shadow);
        } else if (!pressed) {
            // A style-2 default button with showFocusRect on gets a bevel inset by one, the focus
            // and a dark outer frame. Pressed, it gets two flat frames instead.
            if (isDefault && p_.showFocusRect) {
                Bevel(1, k.highlight, k.darkShadow, k.light, k.shadow);
                DrawFocus();
                c.Frame({0, 0, w, h}, k.darkShadow);
            } else {
                Bevel(0, k.highlight, k.darkShadow, k.light, k.shadow);
            }
        } else if (isDefault && p_.showFocusRect) {
            c.Frame({0, 0, w, h}, k.darkShadow);
            c.Frame({1, 1, w - 1, h - 1}, k.shadow);
            DrawFocus();
        } else {
            Bevel(0, k.darkShadow, k.highlight, k.shadow, k.light);
        }
        break;
    case 4:
        // Pressed, style 4 fills its inside from a darkened shadow; otherwise it uses the light
        // colour and DrawStyle4Frame.
        if (enabled && pressed) {
            c.Fill({1, 1, w - 1, h - 1}, Shift(k.shadow, -16));
            DrawCaption(caption);
            c.Frame({0, 0, w, h}, k.darkShadow);
            c.Frame({1, 1, w - 1, h - 1}, Shift(k.shadow, -64));
            c.Frame({2, 2, w - 2, h - 2}, Shift(k.shadow, -32));
            DrawStyle4PressedDetails();
        } else {
            c.Fill({1, 1, w - 1, h - 1}, k.light);
            DrawCaption(caption);
            DrawStyle4Frame();
        }
        break;
    case 5:
        if (!enabled) {
            DrawCaption(Caption::kFlat);
            c.Frame({0, 0, w, h}, k.shadow);
            break;
        }
        if (pressed) {
            c.Fill({1, 1, w - 1, h - 1}, Shift(k.shadow, 16));
            c.Frame({0, 0, w - 1, h - 1}, Shift(k.shadow, -26));
            c.Line({w - 1, 1}, {w - 1, h}, k.highlight);
            c.Line({1, h - 1}, {w - 1, h - 1}, k.highlight);
            DrawCaption(Caption::kHover);  // the hover text colour, in the unmoved text box
        } else {
            c.Fill({1, 1, w, h}, Shift(k.face, 12));
            DrawCaption(caption);
            c.Frame({1, 1, w, h}, k.highlight);
            c.Frame({0, 0, w - 1, h - 1}, Shift(k.shadow, -26));
            c.SetPixel({1, h - 2}, Shift(k.shadow, 26));
            c.SetPixel({w - 2, 1}, Shift(k.shadow, 26));
        }
        // Style 5 shows the focus as a frame around the caption's text box, not as the focus
        // rectangle, and ignores showFocusRect.
        if (focused_) c.Frame(textBox_.Inflate(2, 1), kStyle5FocusFrame);
        break;
    case 6: {
        const Color l8 = Shift(k.light, 8);
        DrawCaption(enabled ? caption : Caption::kFlat);
        if (enabled && pressed) {
            Bevel(0, k.shadow, l8, k.shadow, l8);
        } else {
            Bevel(0, l8, k.shadow, l8, k.shadow);
        }
        if (enabled) DrawFocus();
        break;
    }
    case 7:
        DrawCaption(caption);
        if (enabled && pressed) {
            Bevel(0, k.shadow, k.highlight);
        } else {
            Bevel(0, k.highlight, k.shadow);
        }
        if (enabled) DrawFocus();
        break;
    case 8:
        DrawCaption(caption);
        if (!enabled) break;
        // Style 8 shows a bevel only when pressed or hovered and stays flat otherwise.
        if (pressed) {
            Bevel(0, k.shadow, k.highlight);
        } else if (hovered_) {
            Bevel(0, k.highlight, k.shadow);
        }
        DrawFocus();
        break;
    case 9:
        if (!enabled) {
            DrawCaption(Caption::kFlat);
            break;
        }
        if (pressed) {
            // Pressed, style 9 fills only under the pointer. Scheme 2 darkens the pale selection;
            // the other schemes lighten the selection by 128.
            if (hovered_) {
                c.Fill({0, 0, w, h}, p_.colorScheme == 2 ? Shift(k.paleSelection, -32)
                                                         : LightenColor(k.selection, 128));
            }
            DrawCaption(caption);
            c.Frame({0, 0, w, h}, k.selection);
        } else {
            if (hovered_) c.Fill({1, 1, w + 1, h + 1}, k.paleSelection);
            DrawCaption(caption);
            if (hovered_) c.Frame({0, 0, w, h}, k.selection);
        }
        DrawFocus();
        break;
    case 11:
        // Style 11 copies the captured background, which is never masked, and then draws the
        // caption.
        if (!background_.Empty()) PutPicture(background_, 0, 0, Way::kCopy);
        DrawCaption(caption);
        if (enabled) DrawFocus();
        break;
    case 12:
        DrawCaption(caption);
        if (!enabled) break;
        if (pressed) {
            Bevel(0, k.darkShadow, k.highlight, k.shadow, k.light);
        } else if (hovered_) {
            Bevel(0, k.highlight, k.darkShadow, k.light, k.shadow);
        }
        DrawFocus();
        break;
    case 13:
        if (enabled && pressed) {
            // Style 13 draws its ellipse only while enabled; a disabled button shows just the
            // caption on the face.
            c.Ellipse({0, 0, w, h}, k.darkShadow, 2, Shift(k.face, -32));
        } else if (enabled) {
            c.Ellipse({0, 0, w, h}, hovered_ ? k.shadow : k.face, 2, k.face);
        }
        DrawCaption(caption);
        break;
    case 14:
        if (enabled && pressed) {
            c.Fill({1, 1, w + 1, h + 1}, Shift(k.face, -9));
            c.Frame({0, 0, w, h}, Shift(k.shadow, -48));
            c.Line({2, h - 2}, {w - 2, h - 2}, k.highlight);
            c.Line({w - 2, 2}, {w - 2, h - 1}, k.highlight);
            DrawCaption(Caption::kPressed14);
            DrawFocus();
            break;
        }
        if (!enabled) {
            DrawStyle14Face([] {});
            DrawCaption(Caption::kDisabled14);
            break;
        }
        // The default button's caption is drawn bold, then the stored font is set back for the
        // drawing that follows.
        DrawStyle14Face([this, &c, isDefault, caption] {
            if (isDefault) {
                FontSpec bold = p_.font;
                bold.bold = true;
                c.SetFont(bold);
            }
            DrawCaption(caption);
            c.SetFont(p_.font);
        });
        DrawFocus();
        break;
    default:  // style 10 and unknown styles: the face and the picture only
        break;
    }
}

// The not-pressed body of style 14, with the caption drawn between the gradient and the frames.
void MyButton::DrawStyle14Face(const Callback<void()>& caption) {
    Canvas& c = *canvas_;
    const int w = width_, h = height_;
    const ButtonColors& k = colors_;
    if (hovered_) {
        c.Fill({0, 0, w, h}, k.light);
    } else {
        for (int i = 1; i <= h; ++i)
            c.Line({0, i}, {w, i}, Shift(k.highlight, RoundHalfEven(-58.0 * i / h)));
    }
    caption();
    c.Frame({0, 0, w, h}, Shift(k.shadow, -50));
    c.Frame({1, 1, w - 1, h - 1}, Shift(k.face, -9));
    // Highlight strips along the top and the left, inside the two frames.
    c.Fill({2, 2, w - 2, 4}, k.highlight);
    c.Fill({2, 4, 4, h - 2}, k.highlight);
}

// Draws the raised frame of style 4 pixel by pixel: a dark outline and corners, highlight on the
// top and left, then face and shadow toward the bottom and right.
void MyButton::DrawStyle4Frame() {
    Canvas& c = *canvas_;
    const int w = width_, h = height_;
    const ButtonColors& k = colors_;
    c.Frame({0, 0, w, h}, k.darkShadow);
    for (Point p : {Point{1, 1}, Point{1, h - 2}, Point{w - 2, 1}, Point{w - 2, h - 2}})
        c.SetPixel(p, k.darkShadow);
    c.Line({1, 2}, {2, 0}, k.face);
    c.Line({3, 2}, {w - 3, 2}, k.highlight);
    c.Line({2, 2}, {2, h - 3}, k.highlight);
    c.SetPixel({3, 3}, k.highlight);
    c.Line({w - 3, 1}, {w - 3, h - 3}, k.face);
    c.Line({1, h - 3}, {w - 3, h - 3}, k.face);
    c.SetPixel({w - 4, h - 4}, k.face);
    c.Line({w - 2, 2}, {w - 2, h - 2}, k.shadow);
    c.Line({2, h - 2}, {w - 2, h - 2}, k.shadow);
    c.SetPixel({w - 3, h - 3}, k.shadow);
}

// Adds the sunken details over style 4's pressed frames: darker corner steps and shadow lines
// along the bottom and right.
void MyButton::DrawStyle4PressedDetails() {
    Canvas& c = *canvas_;
    const int w = width_, h = height_;
    const ButtonColors& k = colors_;
    c.SetPixel({2, 2}, Shift(k.shadow, -64));
    c.SetPixel({3, 3}, Shift(k.shadow, -32));
    for (Point p : {Point{1, 1}, Point{1, h - 2}, Point{w - 2, 1}, Point{w - 2, h - 2}})
        c.SetPixel(p, k.darkShadow);
    c.Line({w - 3, 1}, {w - 3, h - 3}, k.shadow);
    c.Line({1, h - 3}, {w - 2, h - 3}, k.shadow);
    c.SetPixel({w - 4, h - 4}, k.shadow);
    c.Line({w - 2, 3}, {w - 2, h - 2}, Shift(k.shadow, -16));
    c.Line({3, h - 2}, {w - 2, h - 2}, Shift(k.shadow, -16));
    c.Line({w - 2, h - 3}, {w - 4, h - 1}, Shift(k.shadow, -32));
    c.SetPixel({2, h - 2}, Shift(k.shadow, -32));
    c.SetPixel({w - 2, 2}, Shift(k.shadow, -32));
}

void MyButton::DrawFocus() {
    // Needs both showFocusRect and the focus. focusBox_ comes from SizeChanged.
    if (p_.showFocusRect && focused_) canvas_->FocusRect(focusBox_);
}

// Raised, sunken or shadow copies of the caption around the box it is drawn in.
void MyButton::DrawEffects(const Rect& box, Color base) {
    const int effect = p_.specialEffect;
    if (effect < 1 || effect > 3) return;
    const bool blueRelative = p_.buttonType == 3;
    const Color darker = Shift(base, -40, blueRelative);
    const Color lighter = Shift(base, 40, blueRelative);
    Canvas& c = *canvas_;
    if (effect == 1) {
        c.Text(p_.caption, box.Offset(1, 1), darker, kCaptionFlags);
        c.Text(p_.caption, box.Offset(-1, -1), lighter, kCaptionFlags);
    } else if (effect == 2) {
        c.Text(p_.caption, box.Offset(1, 1), lighter, kCaptionFlags);
        c.Text(p_.caption, box.Offset(-1, -1), darker, kCaptionFlags);
    } else {
        c.Text(p_.caption, box.Offset(1, 1), darker, kCaptionFlags);
    }
}

// Draws the caption in one of its looks; the four live states draw their effect copies first. For
// styles 3, 4 and 14 the effects use the lifted face as their base. Style 9, when hovered outside
// scheme 2, uses the pale selection. Pressed looks draw in the moved text box. The state is
// remembered, so DrawPictureCase can draw the same caption again over a centred picture.
void MyButton::DrawCaption(Caption state) {
    Canvas& c = *canvas_;
    const ButtonColors& k = colors_;
    const int style = p_.buttonType;
    lastCaptionState_ = state;
    captionDrawn_ = true;
    auto text = [&](const Rect& box, Color color) {
        c.Text(p_.caption, box, color, kCaptionFlags);
    };

    if (state == Caption::kNormal || state == Caption::kHover || state == Caption::kPressed ||
        state == Caption::kPressed14) {
        Color base = k.face;
        if (style == 3 || style == 4 || style == 14) {
            base = k.liftedFace;
        } else if (style == 9 && state == Caption::kHover && p_.colorScheme != 2) {
            base = k.paleSelection;
        }
        const bool moved = state == Caption::kPressed || state == Caption::kPressed14;
        DrawEffects(moved ? pressedTextBox_ : textBox_, base);
    }
    switch (state) {
    case Caption::kNormal:
        text(textBox_, k.text);
        break;
    case Caption::kHover:
        text(textBox_, k.hoverText);
        break;
    case Caption::kPressed:
        // Pressed, style 4 draws its text in the light colour over its darkened fill.
        text(pressedTextBox_, style == 4 ? k.light : k.hoverText);
        break;
    case Caption::kEmbossed:
        // Embossed: a highlight copy one pixel down-right, then shadow-coloured text on top.
        text(pressedTextBox_, k.highlight);
        text(textBox_, k.shadow);
        break;
    case Caption::kFlat:
        text(textBox_, k.shadow);
        break;
    case Caption::kDisabled3:
        text(textBox_, Shift(k.liftedFace, -104, true));
        break;
    case Caption::kDisabled14:
        text(pressedTextBox_, k.highlight);
        text(textBox_, k.face);
        break;
    case Caption::kPressed14:
        text(pressedTextBox_, Shift(k.shadow, -50));
        text(textBox_, k.highlight);
        break;
    }
}

// ---- Pictures ---------------------------------------------------------------------------------

void MyButton::DrawPictureCase(bool pressed) {
    const int style = p_.buttonType;
    const int x = pictureAt_.x, y = pictureAt_.y;
    const Picture& normal = p_.pictureNormal;
    const Picture& over = p_.pictureOver;
    const ButtonColors& k = colors_;
    const Color effectBase = style == 3 ? k.liftedFace : k.face;

    if (!p_.enabled) {
        if (style == 3) {
            PutPicture(normal, x + 1, y + 1, Way::kGrey);
        } else if (style == 5 || style == 6 || style == 9) {
            PutPicture(normal, x, y, Way::kDarkParts, style == 9 ? Shift(k.shadow, 13) : k.shadow);
        } else {
            PutPicture(normal, x + 1, y + 1, Way::kDarkParts, k.highlight);
            PutPicture(normal, x, y, Way::kDarkParts, k.shadow);
        }
    } else if (!pressed) {
        if (!hovered_) {
            PictureEffects(normal, x, y, effectBase);
            PutPicture(normal, x, y,
                       p_.useGreyscale ? Way::kGrey
                       : style == 9    ? Way::kBlend
                                       : Way::kCopy);
        } else if (style == 9) {
            PictureEffects(normal, x - 1, y - 1,
                           p_.colorScheme != 2 ? k.paleSelection : effectBase);
            PutPicture(normal, x + 1, y + 1, Way::kSilhouette, k.shadow);
            PutPicture(normal, x - 1, y - 1, Way::kCopy);
        } else {
            const Picture& shown = over.Empty() ? normal : over;
            PictureEffects(shown, x, y, effectBase);
            PutPicture(shown, x, y, Way::kCopy);
        }
    } else if (!over.Empty() && style != 9) {
        const int d = style == 5 ? 0 : 1;
        PutPicture(over, x + d, y + d, Way::kCopy);
    } else if (style == 5 || style == 9) {
        PictureEffects(normal, x, y, effectBase);
        PutPicture(normal, x, y, Way::kCopy);
    } else {
        PictureEffects(normal, x + 1, y + 1, effectBase);
        PutPicture(normal, x + 1, y + 1, Way::kCopy);
    }
    // Behind the caption: the caption goes over the picture again.
    if (p_.picturePosition == 4 && captionDrawn_) DrawCaption(lastCaptionState_);
}

// The picture counterpart of DrawEffects: silhouettes in the darker or lighter shade, offset by
// one pixel, before the picture itself is drawn.
void MyButton::PictureEffects(const Picture& picture, int x, int y, Color base) {
    const int effect = p_.specialEffect;
    if (effect < 1 || effect > 3) return;
    const bool blueRelative = p_.buttonType == 3;
    const Color darker = Shift(base, -40, blueRelative);
    const Color lighter = Shift(base, 40, blueRelative);
    PutPicture(picture, x + 1, y + 1, Way::kSilhouette, effect == 2 ? lighter : darker);
    if (effect == 1) PutPicture(picture, x - 1, y - 1, Way::kSilhouette, lighter);
    if (effect == 2) PutPicture(picture, x - 1, y - 1, Way::kSilhouette, darker);
}

void MyButton::PutPicture(const Picture& picture, int x, int y, Way way, Color flat) {
    Canvas& c = *canvas_;
    // The captured background is never masked, so its mask-coloured pixels are still copied.
    const bool masked = p_.useMaskColor && &picture != &background_;
    for (int py = 0; py < picture.height; ++py) {
        for (int px = 0; px < picture.width; ++px) {
            const Point at{x + px, y + py};
            // Pixels outside the button are skipped, so a picture may start at a negative position
            // such as x - 1.
            if (at.x < 0 || at.y < 0 || at.x >= width_ || at.y >= height_) continue;
            const Color pixel = picture.At(px, py) & 0xFFFFFF;
            // The comparison uses the host's nearest colour for the pixel, so a pixel that only
            // maps to the mask colour is left out as well.
            if (masked && (host_.NearestColor(pixel) & 0xFFFFFF) == colors_.mask) continue;
            const int r = RedOf(pixel), g = GreenOf(pixel), b = BlueOf(pixel);
            switch (way) {
            case Way::kCopy:
                c.SetPixel(at, pixel);
                break;
            case Way::kGrey: {
                // Weights 0.3, 0.59 and 0.11 are summed, rounding halves to even. Pure red 200
                // gives grey 60, and the min keeps the result at most 255.
                int grey = RoundHalfEven(0.3 * r);
                grey = std::min(RoundHalfEven(grey + 0.59 * g + 0.11 * b), 255);
                c.SetPixel(at, Rgb(grey, grey, grey));
                break;
            }
            case Way::kBlend: {
                const Color under = c.GetPixel(at);
                // Two parts picture to one part of what lies underneath: a picture channel of 255
                // over 0 gives 170.
                c.SetPixel(at, Rgb((RedOf(under) + 2 * r) / 3, (GreenOf(under) + 2 * g) / 3,
                                   (BlueOf(under) + 2 * b) / 3));
                break;
            }
            case Way::kSilhouette:
                c.SetPixel(at, flat);
                break;
            case Way::kDarkParts:
                // Only pixels whose channel sum is at most 384 are painted flat: 128,128,128 (sum
                // 384) is painted, and 129,128,128 is not.
                if (r + g + b <= 384) c.SetPixel(at, flat);
                break;
            }
        }
    }
}

}  // namespace nf
