// The controls of the program's windows as plain models. A backend mirrors them to real
// controls; tests set them and read them directly. Setting a check box's value runs its click
// behaviour, as clicking it would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/callback.h"
#include "ui/list_model.h"
#include "ui/picture.h"

namespace nf {

struct Control {
    std::string name;
    bool enabled = true;
    bool visible = true;
};

struct CheckBox : Control {
    std::string caption;
    bool value = false;
    Callback<void()> onClick;

    void SetValue(bool checked) {
        if (checked == value) return;
        value = checked;
        if (onClick) onClick();
    }
    // Changes the tick without running the click behaviour.
    void SetQuietly(bool checked) { value = checked; }
};

struct ComboBox : ListModel {
    explicit ComboBox(std::string controlName = {}) { name = std::move(controlName); }
    bool enabled = true;
    bool visible = true;
    bool HasSelection() const { return selected >= 0 && selected < int(items.size()); }
};

struct TextBox : Control {
    std::string text;
    int maxLength = 0;  // 0: no limit
    bool centred = false;
    bool multiLine = false;  // several lines, with a vertical scroll bar
    // A password box: its characters show as "*" while masked, and it offers no context menu.
    bool password = false;
    bool masked = true;
    // The characters typing may enter (none given: every one); pasted text keeps only those.
    Callback<bool(char)> keepKey;
    // The text was changed by the user.
    Callback<void()> onChange;
    // The focus leaves the box: false keeps it there.
    Callback<bool()> onValidate;
    bool selectOnFocus = false;  // the whole text is selected when the box gets the focus
    bool selectAll = false;      // a request to select the whole text now; the backend clears it
    void SelectAll() { selectAll = true; }
};

struct Button : Control {
    std::string caption;
    bool isDefault = false;  // the container's default button: Enter presses it
    Picture picture;
    Callback<void()> onClick;
    void Click() {
        if (enabled && onClick) onClick();
    }
};

// One option of a group: selecting it runs its click behaviour, which clears the others.
struct OptionButton : Control {
    std::string caption;
    bool value = false;
    Callback<void()> onClick;

    void SetValue(bool selected) {
        if (selected == value) return;
        value = selected;
        if (selected && onClick) onClick();
    }
};

// A list with a check box per item; several items may be ticked.
struct CheckList : Control {
    // One tick per item, 1 or 0 (bytes: a bit vector costs the program more code than it saves).
    using Ticks = std::vector<std::uint8_t>;
    std::vector<std::string> items;
    Ticks checked;
};

// A list of texts with at most one selected.
struct ListBox : Control {
    std::vector<std::string> items;
    int selected = -1;
    bool HasSelection() const { return selected >= 0 && selected < int(items.size()); }
};

}  // namespace nf
