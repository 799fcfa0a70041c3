// Page 5, Password: the options password and, on the 9x family, the lock password.
#pragma once

#include "mainwindow/pages/option_page.h"

namespace nf {

struct PasswordPage : OptionPage {
    CheckBox chkUsePassword = MakeCheck("chkUsePassword", "Use Password protection");
    Button cmdSetPassword = MakeButton("cmdSetPassword", "Set Password", false);
    Button cmdChangePassword = MakeButton("cmdChangePassword", "Change Password", false);
    Control fraLock9x{"fraLock9x", true, false};
    Button cmdSetPassword9x = MakeButton("cmdSetPassword9x", "Set Lock Password", false);
    Button cmdChangePassword9x = MakeButton("cmdChangePassword9x", "Change Lock Password", false);
    // An options password was stored through "Set Password" or "Change Password" since start
    // or since OK last used it to switch the protection on.
    bool optionsPasswordStored = false;
    // A lock password was stored since start.
    bool lockPasswordStored = false;

    PasswordPage();
    // The start-up step: the protection and its digest and, on the 9x family, the lock
    // password's frame and digest.
    void Load(frmShutDown& form) override;
    std::optional<Refusal> Validate(frmShutDown& form) override;
    // The protection changes only here, once every page has passed: switched off during the
    // check and then refused on a later page, it would stay off in memory while stored on, and
    // the next "Options..." would open without asking.
    void Store(frmShutDown& form) override;
    void Cancel(frmShutDown& form) override;
    void ApplyGroup(frmShutDown& form) override;
    void Wire(frmShutDown& form) override;

    // The set/change dialog for one of the four buttons, shown modally.
    void ShowPasswordDialog(frmShutDown& form, const std::string& cmdCtrlName);
};

}  // namespace nf
