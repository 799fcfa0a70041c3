// Page 4, Hot Key: the combination, its action and the "Test Hot Key" button.
#pragma once

#include "mainwindow/pages/option_page.h"

namespace nf {

struct HotKeyPage : OptionPage {
    CheckBox chkUseHotKey = MakeCheck("chkUseHotKey", "Use Hot Key");
    ComboBox cmbHotAction = MakeCombo("cmbHotAction", false);
    ComboBox cmbModifires = MakeCombo("cmbModifires", false);
    ComboBox cmbKey = MakeCombo("cmbKey", false);
    Button cmdTestHotKey = MakeButton("cmdTestHotKey", "Test Hot Key", false);

    // Whether the combination chosen in the lists can be registered now; the modifiers in
    // memory follow the list.
    bool TestHotKey(frmShutDown& form);
    void cmdTestHotKey_Click(frmShutDown& form);

    // A stored combination that matches no entry of its lists is not taken: the lists stay
    // unselected and nothing is registered at start.
    void Load(frmShutDown& form) override;
    void Open(frmShutDown& form) override;
    // A changed combination that passes is released at once, before the later pages' checks.
    std::optional<Refusal> Validate(frmShutDown& form) override;
    void Store(frmShutDown& form) override;
    void Cancel(frmShutDown& form) override;
    void ApplyGroup(frmShutDown& form) override;
    void Wire(frmShutDown& form) override;
};

}  // namespace nf
