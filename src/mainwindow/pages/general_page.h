// Page 1, General: loading at logon with Silent Mode, the confirmation, the default action and
// automatic logon. The default action and automatic logon take their turns apart from the rest
// of the page, so each is a group of its own.
#pragma once

#include "mainwindow/pages/option_page.h"

namespace nf {

struct GeneralPage : OptionPage {
    CheckBox chkStartUp = MakeCheck("chkStartUp", "Load on Windows Start Up", true);
    CheckBox chkRunHide =
        MakeCheck("chkRunHide", "Run in Silent Mode ( without tray icon )", false, false);
    CheckBox chkConfirm = MakeCheck("chkConfirm", "Confirm operation");

    // "StartUp", the Run entry (following a moved program, never deleted here), "Confirmation".
    void Load(frmShutDown& form) override;
    void Open(frmShutDown& form) override;
    // "StartUp", "RunHide", the Run entry with the Silent Mode question, "Confirmation".
    void Store(frmShutDown& form) override;
    void Cancel(frmShutDown& form) override;
    void ApplyGroup(frmShutDown& form) override;
    void Wire(frmShutDown& form) override;
};

// The default action: the tray tip names it and a double click on the icon runs it.
struct DefaultActionGroup : OptionPage {
    ComboBox cmbAction = MakeCombo("cmbAction");

    void Load(frmShutDown& form) override;
    void Open(frmShutDown& form) override;
    // Lock WorkStation as the default or idle action needs the 9x family's lock password.
    std::optional<Refusal> Validate(frmShutDown& form) override;
    void Store(frmShutDown& form) override;
};

struct AutoLoginGroup : OptionPage {
    CheckBox chkAutoLogin = MakeCheck("chkAutoLogin", "Auto-login After Restart");
    Button cmdSetLogin = MakeButton("cmdSetLogin", "Set Login Information...", false);
    CheckBox chkLockAfterLogin =
        MakeCheck("chkLockAfterLogin", "Lock Computer after auto-login", false, false);
    CheckBox chkRememberAutoLogin =
        MakeCheck("chkRememberAutoLogin", "Always use Auto-Login", false, false);

    void Load(frmShutDown& form) override;
    std::optional<Refusal> Validate(frmShutDown& form) override;
    void Store(frmShutDown& form) override;
    void Cancel(frmShutDown& form) override;
    void ApplyGroup(frmShutDown& form) override;
    void Wire(frmShutDown& form) override;
};

}  // namespace nf
