#include "mainwindow/pages/option_page.h"

#include "mainwindow/frm_shutdown.h"

namespace nf {

void OptionPage::GroupBox(CheckBox& box, frmShutDown& form) {
    box.onClick = [this, &form] {
        if (!form.loading) ApplyGroup(form);
    };
}

CheckBox MakeCheck(std::string_view name, std::string_view caption, bool value, bool enabled) {
    CheckBox box;
    box.name = name;
    box.caption = caption;
    box.value = value;
    box.enabled = enabled;
    return box;
}

Button MakeButton(std::string_view name, std::string_view caption, bool enabled) {
    Button button;
    button.name = name;
    button.caption = caption;
    button.enabled = enabled;
    return button;
}

TextBox MakeText(std::string_view name, bool enabled, int maxLength) {
    TextBox box;
    box.name = name;
    box.enabled = enabled;
    box.maxLength = maxLength;
    return box;
}

ComboBox MakeCombo(std::string_view name, bool enabled) {
    ComboBox box{std::string(name)};
    box.enabled = enabled;
    return box;
}

}  // namespace nf
