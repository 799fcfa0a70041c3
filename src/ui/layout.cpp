#include "ui/layout.h"

namespace nf {

// Enough for every dialog but the options window, which grows it once.
LayoutBuilder::LayoutBuilder() { items_.reserve(32); }

void LayoutBuilder::Push(LayoutControl&& control, int x, int y, int w, int h) {
    items_.push_back({std::move(control), Rect{x, y, x + w, y + h}, page_});
}

void LayoutBuilder::Add(CheckBox* control, int x, int y, int w, int h) {
    Push(control, x, y, w, h);
}
void LayoutBuilder::Add(ComboBox* control, int x, int y, int w, int h) {
    Push(control, x, y, w, h);
}
void LayoutBuilder::Add(TextBox* control, int x, int y, int w, int h) { Push(control, x, y, w, h); }
void LayoutBuilder::Add(Button* control, int x, int y, int w, int h) { Push(control, x, y, w, h); }
void LayoutBuilder::Add(CheckList* control, int x, int y, int w, int h) {
    Push(control, x, y, w, h);
}
void LayoutBuilder::Add(OptionButton* control, int x, int y, int w, int h) {
    Push(control, x, y, w, h);
}
void LayoutBuilder::Add(ListBox* control, int x, int y, int w, int h) { Push(control, x, y, w, h); }

void LayoutBuilder::Add(Label label, int x, int y, int w, int h) {
    Push(std::move(label), x, y, w, h);
}

void LayoutBuilder::Text(const char* text, int x, int y, int w, int h, TextStyle style) {
    Label label{text};
    label.bold = style == TextStyle::kBold;
    label.wrap = style == TextStyle::kWrap;
    Push(std::move(label), x, y, w, h);
}

void LayoutBuilder::Frame(const char* caption, int x, int y, int w, int h, Control* model) {
    Push(GroupFrame{caption, model}, x, y, w, h);
}

void LayoutBuilder::Background(int x, int y, int w, int h) { Push(Panel{kFaceGrey}, x, y, w, h); }

void LayoutBuilder::Icon(int x, int y, int w, int h) { Push(ProgramIcon{}, x, y, w, h); }

}  // namespace nf
