// Where each control of a window sits: plain data that a backend turns into real controls.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/callback.h"
#include "ui/canvas.h"
#include "ui/controls.h"

namespace nf {

struct Label {
    std::string text;
    bool bold = false;
    bool wrap = false;
    // A link: coloured, with a hand pointer, clickable.
    Callback<void()> onClick = {};
    Color color = 0;
    FontSpec font = {};
    bool ownFont = false;  // use font instead of the window's
};

// The program's icon, at its 32 x 32 size.
struct ProgramIcon {};

// A filled area behind other controls.
struct Panel {
    Color color = kFaceGrey;
};

// A group box drawn around other controls.
struct GroupFrame {
    std::string caption;
    Control* model = nullptr;  // its visibility and enabled state, when they can change
};

using LayoutControl = std::variant<CheckBox*, ComboBox*, TextBox*, Button*, CheckList*, Label,
                                   GroupFrame, ProgramIcon, Panel, OptionButton*, ListBox*>;

struct LayoutItem {
    LayoutControl control;
    Rect rect;     // in pixels, relative to the window
    int page = 0;  // 0: always shown; otherwise shown only with that page
};

// How a plain text label is drawn.
enum class TextStyle { kPlain, kBold, kWrap };

// Writes a window's layout one control at a time, each at (x, y) with its width and height, on
// the page last chosen. Out of line, so a window's long list of controls stays a list of calls.
class LayoutBuilder {
public:
    LayoutBuilder();

    // The controls added from now on are shown only with this page (0: always shown).
    void Page(int page) { page_ = page; }

    void Add(CheckBox* control, int x, int y, int w, int h);
    void Add(ComboBox* control, int x, int y, int w, int h);
    void Add(TextBox* control, int x, int y, int w, int h);
    void Add(Button* control, int x, int y, int w, int h);
    void Add(CheckList* control, int x, int y, int w, int h);
    void Add(OptionButton* control, int x, int y, int w, int h);
    void Add(ListBox* control, int x, int y, int w, int h);
    // A label with its own colour, font or click.
    void Add(Label label, int x, int y, int w, int h);
    void Text(const char* text, int x, int y, int w, int h, TextStyle style = TextStyle::kPlain);
    // A group box; model, when given, lends it its visibility and enabled state.
    void Frame(const char* caption, int x, int y, int w, int h, Control* model = nullptr);
    // The grey area behind a dialog's controls.
    void Background(int x, int y, int w, int h);
    void Icon(int x, int y, int w, int h);

    std::vector<LayoutItem> Take() { return std::move(items_); }

private:
    // A new item at that place on the current page, its control still to be set.
    LayoutItem& Next(int x, int y, int w, int h);

    std::vector<LayoutItem> items_;
    int page_ = 0;
};

}  // namespace nf
