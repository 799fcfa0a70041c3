/*
 * Appends one LayoutItem per call. Every Add, Text, Frame, Background and Icon goes through Next,
 * which stores the rectangle and the current page, and then sets the item's control variant. Take
 * moves the list out, so a builder hands over its items once.
 */
#include "ui/layout.h"

namespace nf {

// Enough for every dialog but the options window, which grows it once.
LayoutBuilder::LayoutBuilder() { items_.reserve(32); }

LayoutItem& LayoutBuilder::Next(int x, int y, int w, int h) {
    // Width and height become right and bottom edges: x 68 with w 260 gives left 68 and right 328.
    // The returned reference is used at once, before a later emplace can move the vector's
    // storage.
    return items_.emplace_back(LayoutItem{{}, Rect{x, y, x + w, y + h}, page_});
}

void LayoutBuilder::Add(CheckBox* control, int x, int y, int w, int h) {
    Next(x, y, w, h).control = control;
}
void LayoutBuilder::Add(ComboBox* control, int x, int y, int w, int h) {
    Next(x, y, w, h).control = control;
}
void LayoutBuilder::Add(TextBox* control, int x, int y, int w, int h) {
    Next(x, y, w, h).control = control;
}
void LayoutBuilder::Add(Button* control, int x, int y, int w, int h) {
    Next(x, y, w, h).control = control;
}
void LayoutBuilder::Add(CheckList* control, int x, int y, int w, int h) {
    Next(x, y, w, h).control = control;
}
void LayoutBuilder::Add(OptionButton* control, int x, int y, int w, int h) {
    Next(x, y, w, h).control = control;
}
void LayoutBuilder::Add(ListBox* control, int x, int y, int w, int h) {
    Next(x, y, w, h).control = control;
}

void LayoutBuilder::Add(Label label, int x, int y, int w, int h) {
    Next(x, y, w, h).control = std::move(label);
}

void LayoutBuilder::Text(const char* text, int x, int y, int w, int h, TextStyle style) {
    Label label{text};
    // kPlain leaves both flags false, and one label takes one style only.
    label.bold = style == TextStyle::kBold;
    label.wrap = style == TextStyle::kWrap;
    Next(x, y, w, h).control = std::move(label);
}

void LayoutBuilder::Frame(const char* caption, int x, int y, int w, int h, Control* model) {
    Next(x, y, w, h).control = GroupFrame{caption, model};
}

void LayoutBuilder::Background(int x, int y, int w, int h) {
    Next(x, y, w, h).control = Panel{kFaceGrey};
}

void LayoutBuilder::Icon(int x, int y, int w, int h) { Next(x, y, w, h).control = ProgramIcon{}; }

}  // namespace nf
