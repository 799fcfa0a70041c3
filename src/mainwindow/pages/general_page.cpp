/*
 * Handles the General page and its two groups that take their turns apart. GeneralPage stores the
 * start-up flag, Silent Mode and the confirmation, and keeps the Run entry in step with the
 * executable's path. DefaultActionGroup reads, checks and stores the default action, then
 * refreshes the tray tip and icon from it. AutoLoginGroup keeps the automatic-logon boxes: it
 * saves the current Winlogon values before first turning logon on, and writes the login as cipher
 * values when it is remembered. The default action's check also reads the Activity page's
 * controls, so a locking idle action needs the lock password too.
 */
#include "mainwindow/pages/general_page.h"

#include "actions/perform.h"
#include "actions/refusals.h"
#include "app/texts.h"
#include "mainwindow/frm_shutdown.h"
#include "platform/probes.h"
#include "platform/registry.h"
#include "security/auto_login.h"
#include "settings/layout.h"
#include "settings/run_entry.h"

namespace nf {

namespace {

constexpr std::string_view kHiddenModeQuestion =
    "The 'Hidden Mode' option can be activated now or after the next restart of your PC.\r\n"
    "Do you wish to activate it now ?";
constexpr std::string_view kHiddenModeNotice =
    "To show the tray icon while the 'Hidden Mode' is enabled - run the nightfall.exe file with "
    "/show switch.";
constexpr std::string_view kNoLockPassword =
    "Befor you can use ''Lock Workstation'' action, you must to define lock password";
constexpr std::string_view kNoLoginInformation = "Please set the login information";

}  // namespace

// ---- General ----

void GeneralPage::Load(frmShutDown& form) {
    Platform& os = form.context().os;
    ResidentSettings& s = form.settings;

    s.StartUp = ReadFlag(os, sv::StartUp);
    chkStartUp.SetValue(s.StartUp);

    // The Run entry follows the executable when it moved; it is never deleted here.
    std::string exePath = GetExePath(os);
    // Silent Mode counts as on only for a stored 1; any other number builds an entry without
    // hiding.
    bool hide = ReadNumber(os, sv::RunHide) == 1;
    // Rewritten only while loading at start-up is on and the entry found does not match the path
    // and mode; after the program moved, the old text fails the check and is replaced.
    if (s.StartUp && !RunEntryCurrent(ReadText(os, sv::RunEntry), exePath, hide))
        WriteText(os, sv::RunEntry, RunEntryText(exePath, hide));

    s.Confirmation = ReadFlag(os, sv::Confirmation);
    chkConfirm.SetValue(s.Confirmation);
}

void GeneralPage::Open(frmShutDown& form) {
    chkStartUp.SetValue(form.settings.StartUp);
    chkConfirm.SetValue(form.settings.Confirmation);
    // Silent Mode can be changed only while loading at start-up is ticked.
    chkRunHide.enabled = chkStartUp.value;
    // Another instance may have changed it: the stored value counts, not the box.
    chkRunHide.SetValue(ReadNumber(form.context().os, sv::RunHide) == 1);
}

void GeneralPage::Store(frmShutDown& form) {
    Context& ctx = form.context();
    Platform& os = ctx.os;
    ResidentSettings& s = form.settings;

    StoreBox(os, sv::StartUp, chkStartUp, s.StartUp);
    WriteFlag(os, sv::RunHide, chkRunHide.value);

    // Three cases: start-up off deletes the Run entry under the local machine key; on with Silent
    // Mode writes the hidden entry and offers to hide now; on without it writes the plain entry
    // and clears the stored window handle.
    if (!chkStartUp.value) {
        DeleteRegValue(os, kHkeyLocalMachine, std::string(sv::RunEntry.key),
                       std::string(sv::RunEntry.name));
    } else if (chkRunHide.value) {
        WriteText(os, sv::RunEntry, RunEntryText(GetExePath(os), true));
        const std::string_view title = kAppTitle;
        // Only Yes hides at once: the window handle is stored, the notice names the switch that
        // brings the icon back, and the tray icon is removed.
        if (os.MessageBox(kHiddenModeQuestion, kMbIconQuestion | kMbYesNo, title) == kIdYes) {
            ctx.state.HiddenMode = true;
            form.StoreWindowHandle(form.window());
            os.MessageBox(kHiddenModeNotice, kMbIconWarning, title);
            form.ShellTrayRemove();
        }
    } else {
        WriteText(os, sv::RunEntry, RunEntryText(GetExePath(os), false));
        form.StoreWindowHandle(0);
    }

    StoreBox(os, sv::Confirmation, chkConfirm, s.Confirmation);
}

void GeneralPage::Cancel(frmShutDown& form) {
    // Silent Mode's box is not put back here; only these two are.
    ClearIfTickedAgainst(chkConfirm, form.settings.Confirmation);
    ClearIfTickedAgainst(chkStartUp, form.settings.StartUp);
}

void GeneralPage::ApplyGroup(frmShutDown&) { chkRunHide.enabled = chkStartUp.value; }

void GeneralPage::Wire(frmShutDown& form) {
    chkStartUp.onClick = [this, &form] {
        if (form.loading) return;
        ApplyGroup(form);
        // Clearing start-up also clears Silent Mode, so a disabled Silent Mode box does not stay
        // ticked.
        if (!chkStartUp.value) chkRunHide.SetValue(false);
    };
}

// ---- the default action ----

void DefaultActionGroup::Load(frmShutDown& form) {
    Context& ctx = form.context();
    ResidentSettings& s = form.settings;
    std::int32_t stored = ActionOrZero(ReadNumber(ctx.os, sv::ExitOption));
    std::int32_t offered = OfferedAction(stored, ctx.state.IsNT);
    // OfferedAction may swap the stored action for one this system offers; when it differs, the
    // swapped value is written straight back.
    if (offered != stored) {
        // Not offered on this system: stored back as it is taken; the tip keeps its text.
        WriteNumber(ctx.os, sv::ExitOption, offered);
        s.ExitOption = offered;
    } else {
        s.ExitOption = stored;
        // The tip takes the caption of the action's menu item, and the icon is refreshed unless
        // Hidden Mode keeps it off the tray.
        form.SetTrayTip(form.mnuShutDown(s.ExitOption).caption);
        if (!ctx.state.HiddenMode) ctx.os.ShellNotifyIcon(kNimModify, form.trayIcon);
    }
}

void DefaultActionGroup::Open(frmShutDown& form) {
    FillActionList(form.context(), cmbAction);
    SelectByItemData(cmbAction, form.settings.ExitOption);
}

std::optional<Refusal> DefaultActionGroup::Validate(frmShutDown& form) {
    const OptionPages& p = form.pages;
    const ProcessState& state = form.context().state;
    const std::string& digest = form.context().state.lockDigest;
    // Two checks: the default action itself, and the Activity page's idle action while that box is
    // ticked; the refusal shows the password tab with no focus target.
    if (LockNeedsPassword(state, cmbAction.SelectedData(), digest) ||
        (p.chkActivity.value &&
         LockNeedsPassword(state, p.cmbActionActivity.SelectedData(), digest)))
        return Refusal{kNoLockPassword, kMbIconWarning, kShortTitle, kTabPassword, {}};
    return std::nullopt;
}

void DefaultActionGroup::Store(frmShutDown& form) {
    Context& ctx = form.context();
    ResidentSettings& s = form.settings;
    // An empty list gives 0, which is then mapped to an action this system offers.
    s.ExitOption = OfferedAction(cmbAction.SelectedData(0), ctx.state.IsNT);
    WriteNumber(ctx.os, sv::ExitOption, s.ExitOption);
    form.SetTrayTip(form.mnuShutDown(s.ExitOption).caption);
    // While the timed service is armed, the icon keeps its armed picture.
    form.trayIcon.icon =
        form.TimedArmed() && form.timedIcon != 0 ? form.timedIcon : form.windowIcon();
    if (!ctx.state.HiddenMode) ctx.os.ShellNotifyIcon(kNimModify, form.trayIcon);
}

// ---- automatic logon ----

void AutoLoginGroup::Load(frmShutDown& form) {
    Context& ctx = form.context();
    ResidentSettings& s = form.settings;
    s.AutoLogin = ReadFlag(ctx.os, sv::AutoLogin);
    if (s.AutoLogin && !ctx.state.Is9x) FinishAutoLogin(ctx, s);
    chkAutoLogin.SetValue(s.AutoLogin);
    // These two boxes show their values in memory, which this load does not read from storage.
    chkLockAfterLogin.SetValue(s.LockAfterLogin);
    chkRememberAutoLogin.SetValue(s.RememberLogin);
}

std::optional<Refusal> AutoLoginGroup::Validate(frmShutDown& form) {
    if (chkAutoLogin.value && form.settings.loginUser.empty())
        return Refusal{kNoLoginInformation, kMbIconWarning, kAppTitle, kTabGeneral, {}};
    return std::nullopt;
}

void AutoLoginGroup::Store(frmShutDown& form) {
    Platform& os = form.context().os;
    ResidentSettings& s = form.settings;
    // The Winlogon values as they are now, to be put back after the logon.
    if (chkAutoLogin.value && !s.loginUser.empty() && !s.AutoLogin) SaveWinlogonValues(os);
    StoreBox(os, sv::AutoLogin, chkAutoLogin, s.AutoLogin);
    StoreBox(os, sv::LockAfterLogin, chkLockAfterLogin, s.LockAfterLogin);
    StoreBox(os, sv::RememberLogin, chkRememberAutoLogin, s.RememberLogin);
    // Uses the setting just stored, so the login is written only while remembering is ticked, each
    // value with its own cipher key.
    if (s.RememberLogin) {
        WriteCipherValue(os, "DefaultUserName", LoginCipher(os, s.loginUser, CipherKey::UserName));
        WriteCipherValue(os, "DefaultPassword",
                         LoginCipher(os, s.loginPassword, CipherKey::Password));
    }
}

void AutoLoginGroup::Cancel(frmShutDown& form) {
    ClearIfTickedAgainst(chkAutoLogin, form.settings.AutoLogin);
}

void AutoLoginGroup::ApplyGroup(frmShutDown&) {
    bool on = chkAutoLogin.value;
    cmdSetLogin.enabled = chkLockAfterLogin.enabled = chkRememberAutoLogin.enabled = on;
}

void AutoLoginGroup::Wire(frmShutDown& form) {
    GroupBox(chkAutoLogin, form);
    cmdSetLogin.onClick = [&form] {
        // The dialog is built over the context and the settings in memory and shown modally.
        frmAutoLogin dialog(form.context(), form.settings);
        form.context().kit->ShowModal(dialog);
    };
}

}  // namespace nf
