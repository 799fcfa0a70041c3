// Page 2, Activity: the idle monitor's action and idle time.
#pragma once

#include "mainwindow/pages/option_page.h"

namespace nf {

struct ActivityPage : OptionPage {
    CheckBox chkActivity = MakeCheck("chkActivity", "Enable activity timer");
    ComboBox cmbActionActivity = MakeCombo("cmbActionActivity", false);
    ComboBox cmbActivityTime = MakeCombo("cmbActivityTime", false);

    // The idle-time list, filled once at start; item data is the time in seconds.
    void FillActivityTimes();

    void Load(frmShutDown& form) override;
    void Open(frmShutDown& form) override;
    std::optional<Refusal> Validate(frmShutDown& form) override;
    void Store(frmShutDown& form) override;
    void Cancel(frmShutDown& form) override;
    void ApplyGroup(frmShutDown& form) override;
    void Wire(frmShutDown& form) override;
};

}  // namespace nf
