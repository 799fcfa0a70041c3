/*
 * Keeps the per-action boxes in step with the stored menu-show values: Store writes them and
 * applies them to the tray menu, Cancel rereads them, and All sets every box.
 */
#include "mainwindow/pages/show_actions_page.h"

#include "mainwindow/frm_shutdown.h"
#include "platform/probes.h"
#include "settings/layout.h"

namespace nf {

ShowActionsPage::ShowActionsPage() {
    for (int i = 0; i < kActionCount; ++i)
        chkMnuShow[i] = MakeCheck(("chkMnuShow(" + DecimalText(i) + ")").c_str(), "");
}

void ShowActionsPage::Store(frmShutDown& form) {
    for (int i = 0; i < kActionCount; ++i) WriteMenuShow(form.context().os, i, chkMnuShow[i].value);
    form.ApplyMenuShow();
}

void ShowActionsPage::Cancel(frmShutDown& form) {
    chkSelectAll.SetQuietly(false);
    for (int i = 0; i < kActionCount; ++i)
        chkMnuShow[i].SetValue(ReadMenuShow(form.context().os, i));
}

void ShowActionsPage::Wire(frmShutDown& form) {
    chkSelectAll.onClick = [this, &form] {
        // Ignored while the form loads, so the boxes keep their stored values.
        if (form.loading) return;
        for (CheckBox& box : chkMnuShow) box.SetValue(chkSelectAll.value);
    };
}

}  // namespace nf
