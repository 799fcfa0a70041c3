// Makes a window's control models real: one native child control per model, model changes
// pushed to the controls, and the controls' notifications turned into the models' events.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/callback.h"
#include "platform/win32/scoped_handle.h"
#include "platform/win32/windows_lean.h"
#include "ui/layout.h"
#include "ui/win32/button_window.h"

namespace nf {

class FormHost {
public:
    // Text boxes whose typed characters and pasted text are filtered, by the model's rules.
    struct TextFilter {
        Callback<bool(char)> keepKey;                   // a typed character
        Callback<std::string(std::string_view)> paste;  // pasted text, as kept
    };

    FormHost(HWND parent, const FontSpec& font);
    ~FormHost();
    FormHost(const FormHost&) = delete;
    FormHost& operator=(const FormHost&) = delete;

    // Creates the controls, in tab order.
    void Create(const std::vector<LayoutItem>& layout);
    void SetTextFilter(const TextBox* box, TextFilter filter);
    // Whether the controls of a page are shown (the page's container is visible).
    Callback<bool(int page)> pageVisible = [](int) { return true; };
    // Pushes every model's state to its control; moves the focus when focus names a control.
    void Sync(std::string* focus = nullptr);
    // WM_COMMAND and WM_NOTIFY from the controls; true when one of them was ours.
    bool OnCommand(WPARAM wParam, LPARAM lParam);
    bool OnNotify(LPARAM lParam);
    // The text colour of a label with its own colour (links, status lines); false for every
    // other control.
    bool TextColorFor(HWND control, COLORREF& color) const;
    bool IsLink(HWND control) const;
    // The grey of the page behind labels and check boxes.
    HBRUSH background() const { return background_.get(); }

private:
    struct Bound {
        explicit Bound(const LayoutItem& layoutItem) : item(layoutItem) {}
        LayoutItem item;
        HWND window = nullptr;
        // What the control shows now, to push only changes.
        std::string text;
        bool checked = false, enabled = true, visible = true;
        std::vector<ListItem> items;
        CheckList::Ticks checks;
        int selected = -2;
        TextFilter filter;
        std::unique_ptr<ButtonWindow> button;  // for the custom-drawn buttons
        ScopedGdi<HFONT> ownFont;              // a label's own font
    };
    void SyncOne(Bound& b);
    static void SyncText(Bound& b, const std::string& text);
    static void SyncEnabled(Bound& b, bool enabled);
    static void SyncCheck(Bound& b, const std::string& caption, bool enabled, bool value);
    bool Visible(const Bound& b) const;
    static LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

    HWND parent_;
    ScopedGdi<HFONT> font_, boldFont_;
    ScopedGdi<HBRUSH> background_;
    // Each at a fixed address: a text filter's window property points into its control.
    std::vector<std::unique_ptr<Bound>> bound_;
    FontSpec fontSpec_;
    bool syncing_ = false;
};

}  // namespace nf
