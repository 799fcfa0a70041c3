/*
 * Backs the Password page. Load reads the protection flag and the password digest, and on the 9x
 * family it also reads the lock digest and shows the lock buttons. Validate refuses OK when the
 * box was newly ticked but no password was set through the dialog, and Store then writes the flag.
 * The optionsPasswordStored and lockPasswordStored flags are handed to the set/change dialog, and
 * the Set buttons check them after it closes.
 */
#include "mainwindow/pages/password_page.h"

#include "app/texts.h"
#include "mainwindow/frm_shutdown.h"
#include "security/password.h"
#include "settings/layout.h"

namespace nf {

namespace {
constexpr std::string_view kNoPassword = "Please set the password";
}  // namespace

PasswordPage::PasswordPage() {
    // The lock password's buttons live in its frame, shown only on the 9x family.
    cmdSetPassword9x.visible = cmdChangePassword9x.visible = false;
}

void PasswordPage::Load(frmShutDown& form) {
    Context& ctx = form.context();
    Platform& os = ctx.os;
    ResidentSettings& s = form.settings;
    s.UsePassword = ReadFlag(os, sv::UsePassword);
    chkUsePassword.SetValue(s.UsePassword);
    if (s.UsePassword) s.Password = ReadText(os, sv::Password);
    if (ctx.state.Is9x) {
        fraLock9x.visible = cmdSetPassword9x.visible = cmdChangePassword9x.visible = true;
        ctx.state.lockDigest = ReadText(os, sv::Password9x);
        // Only one lock button is enabled: Set when no lock digest is stored, Change when one is.
        cmdSetPassword9x.enabled = ctx.state.lockDigest.empty();
        cmdChangePassword9x.enabled = !ctx.state.lockDigest.empty();
    }
}

std::optional<Refusal> PasswordPage::Validate(frmShutDown& form) {
    // True only for a change from off in memory to ticked; a box already on, or one unticked,
    // never refuses.
    bool switchOn = chkUsePassword.value && !form.settings.UsePassword;
    if (switchOn && !optionsPasswordStored)
        return Refusal{kNoPassword, kMbIconWarning, kAppTitle, kTabPassword, {}};
    return std::nullopt;
}

void PasswordPage::Store(frmShutDown& form) {
    Platform& os = form.context().os;
    ResidentSettings& s = form.settings;
    if (!chkUsePassword.value) {
        s.UsePassword = false;
    } else if (!s.UsePassword) {
        // Spent on this switch-on, so switching the protection off and on again needs a password
        // from the dialog again.
        optionsPasswordStored = false;
        s.UsePassword = true;
    }
    WriteFlag(os, sv::UsePassword, s.UsePassword);
    // The digest is read back from storage, so memory holds what was actually stored.
    if (s.UsePassword) s.Password = ReadText(os, sv::Password);
}

void PasswordPage::Cancel(frmShutDown& form) {
    ClearIfTickedAgainst(chkUsePassword, form.settings.UsePassword);
}

void PasswordPage::ApplyGroup(frmShutDown& form) {
    bool ticked = chkUsePassword.value;
    // Ticked while off in memory enables only Set, ticked while on enables only Change, and
    // unticked disables both.
    cmdSetPassword.enabled = ticked && !form.settings.UsePassword;
    cmdChangePassword.enabled = ticked && form.settings.UsePassword;
}

void PasswordPage::ShowPasswordDialog(frmShutDown& form, const std::string& cmdCtrlName) {
    Context& ctx = form.context();
    frmPassword dialog(ctx, PasswordState{form.settings.Password, ctx.state.lockDigest,
                                          optionsPasswordStored, lockPasswordStored});
    dialog.CmdCtrlName = cmdCtrlName;
    ctx.kit->ShowModal(dialog);
}

void PasswordPage::Wire(frmShutDown& form) {
    GroupBox(chkUsePassword, form);
    cmdSetPassword.onClick = [this, &form] {
        ShowPasswordDialog(form, cmdSetPassword.name);
        // Checked once the modal dialog has returned: when a password was stored, Set gives way to
        // Change.
        if (optionsPasswordStored) {
            cmdSetPassword.enabled = false;
            cmdChangePassword.enabled = true;
        }
    };
    cmdChangePassword.onClick = [this, &form] { ShowPasswordDialog(form, cmdChangePassword.name); };
    cmdSetPassword9x.onClick = [this, &form] {
        ShowPasswordDialog(form, cmdSetPassword9x.name);
        if (lockPasswordStored) {
            cmdSetPassword9x.enabled = false;
            cmdChangePassword9x.enabled = true;
        }
    };
    cmdChangePassword9x.onClick = [this, &form] {
        ShowPasswordDialog(form, cmdChangePassword9x.name);
    };
}

}  // namespace nf
