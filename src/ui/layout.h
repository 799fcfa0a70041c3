// Where each control of a window sits: plain data that a backend turns into real controls.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "ui/canvas.h"
#include "ui/controls.h"

namespace nf {

struct Label {
    std::string text;
    bool bold = false;
    bool wrap = false;
    // A link: coloured, with a hand pointer, clickable.
    std::function<void()> onClick = {};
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

}  // namespace nf
