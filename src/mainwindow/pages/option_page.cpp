#include "mainwindow/pages/option_page.h"

#include "mainwindow/frm_shutdown.h"

namespace nf {

void OptionPage::GroupBox(CheckBox& box, frmShutDown& form) {
    box.onClick = [this, &form] {
        if (!form.loading) ApplyGroup(form);
    };
}

}  // namespace nf
