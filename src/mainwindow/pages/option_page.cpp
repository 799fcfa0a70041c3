/*
 * Gives option pages their shared group-box click and builds each control model from its name,
 * caption, value, enabled state and length.
 */
#include "mainwindow/pages/option_page.h"

#include "mainwindow/frm_shutdown.h"

namespace nf {

void OptionPage::GroupBox(CheckBox& box, frmShutDown& form) {
    // The handler holds this page and the form by reference, so both must outlive the box.
    box.onClick = [this, &form] {
        if (!form.loading) ApplyGroup(form);
    };
}

CheckBox MakeCheck(const char* name, const char* caption, bool value, bool enabled) {
    CheckBox box;
    box.name = name;
    box.caption = caption;
    box.value = value;
    box.enabled = enabled;
    return box;
}

Button MakeButton(const char* name, const char* caption, bool enabled) {
    Button button;
    button.name = name;
    button.caption = caption;
    button.enabled = enabled;
    return button;
}

TextBox MakeText(const char* name, bool enabled, int maxLength) {
    TextBox box;
    box.name = name;
    box.enabled = enabled;
    box.maxLength = maxLength;
    return box;
}

ComboBox MakeCombo(const char* name, bool enabled) {
    ComboBox box(name);
    box.enabled = enabled;
    return box;
}

}  // namespace nf
