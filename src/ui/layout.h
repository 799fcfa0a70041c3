// Where each control of a window sits: plain data that a backend turns into real controls.
#pragma once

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
};

// A group box drawn around other controls.
struct GroupFrame {
    std::string caption;
    Control* model = nullptr;  // its visibility, when it can be hidden
};

using LayoutControl =
    std::variant<CheckBox*, ComboBox*, TextBox*, Button*, CheckList*, Label, GroupFrame>;

struct LayoutItem {
    LayoutControl control;
    Rect rect;     // in pixels, relative to the window
    int page = 0;  // 0: always shown; otherwise shown only with that page
};

}  // namespace nf
