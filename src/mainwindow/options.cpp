#include "mainwindow/options.h"

#include <charconv>

#include "actions/catalogue.h"
#include "actions/perform.h"
#include "app/texts.h"
#include "mainwindow/frm_shutdown.h"
#include "mainwindow/hotkey.h"
#include "platform/probes.h"
#include "platform/registry.h"
#include "settings/layout.h"

namespace nf {

namespace {

constexpr int kBackspace = 8;

constexpr int kTabGeneral = 1, kTabActivity = 2, kTabBatch = 3, kTabHotKey = 4, kTabPassword = 5;

constexpr std::string_view kNoIdleAction = "Please select the action for running after idle time.";
constexpr std::string_view kNoIdleTime = "Please select the idle time.";
constexpr std::string_view kNoLockPassword =
    "Befor you can use ''Lock Workstation'' action, you must to define lock password";
constexpr std::string_view kNoCommand = "Please type the command text for running.";
constexpr std::string_view kNoHotKey = "Please select the key combination to use HotKey";
constexpr std::string_view kNoPassword = "Please set the password";
constexpr std::string_view kNoLoginInformation = "Please set the login information";
constexpr std::string_view kHiddenModeQuestion =
    "The 'Hidden Mode' option can be activated now or after the next restart of your PC.\r\n"
    "Do you wish to activate it now ?";
constexpr std::string_view kHiddenModeNotice =
    "To show the tray icon while the 'Hidden Mode' is enabled - run the nightfall.exe file with "
    "/show switch.";

// The privacy list's items in their order, and the order OK stores the flags in.
constexpr const StoredValue* kPrivacyValues[kPrivacyItemCount] = {
    &sv::DeleteTmpFiles, &sv::EmptyRecycle, &sv::ClearResent,  &sv::ClearRun,
    &sv::DelIEFiles,     &sv::DelCookies,   &sv::ClearHistory, &sv::ClearTypedURLs};
constexpr PrivacyItem kPrivacyStoreOrder[kPrivacyItemCount] = {
    kDeleteTmpFiles, kEmptyRecycle, kClearResent, kDelCookies,
    kDelIEFiles,     kClearHistory, kClearRun,    kClearTypedURLs};

// No power off outside the NT family.
std::int32_t OfferedAction(std::int32_t action, bool isNT) {
    return !isNT && (action == kPowerOff || action == kForcePowerOff) ? kShutDown : action;
}

}  // namespace

bool KeepTimeOutKey(int keyAscii) {
    return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == kBackspace;
}

std::string TimeOutPaste(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

int TimeOutFromText(std::string_view typed) {
    std::string text = TrimBlanks(std::string(typed));
    if (text.empty() || text == "0") return -1;
    int seconds = -1;
    // The box takes digits only; anything else is taken as no limit.
    std::from_chars(text.data(), text.data() + text.size(), seconds);
    return seconds;
}

// ---- the check boxes ----

void frmShutDown::ApplyStartUpGroup() { pages.chkRunHide.enabled = pages.chkStartUp.value; }

void frmShutDown::ApplyPasswordButtons() {
    bool ticked = pages.chkUsePassword.value;
    pages.cmdSetPassword.enabled = ticked && !settings.UsePassword;
    pages.cmdChangePassword.enabled = ticked && settings.UsePassword;
}

void frmShutDown::ApplyRunCmdGroup() {
    bool on = pages.chkRunCmd.value;
    pages.txtCommand.enabled = pages.txtParams.enabled = pages.cmdBrowse.enabled = on;
    pages.chkWaitForCmd.enabled = on;
    // The time limit belongs to the wait, and the wait to the command.
    pages.txtCmdTimeOut.enabled = on && pages.chkWaitForCmd.value;
}

void frmShutDown::ApplyActivityGroup() {
    pages.cmbActionActivity.enabled = pages.cmbActivityTime.enabled = pages.chkActivity.value;
}

void frmShutDown::ApplyHotKeyGroup() {
    bool on = pages.chkUseHotKey.value;
    pages.cmbHotAction.enabled = pages.cmbModifires.enabled = pages.cmbKey.enabled = on;
    pages.cmdTestHotKey.enabled = on;
}

void frmShutDown::ApplyAutoLoginGroup() {
    bool on = pages.chkAutoLogin.value;
    pages.cmdSetLogin.enabled = pages.chkLockAfterLogin.enabled =
        pages.chkRememberAutoLogin.enabled = on;
}

void frmShutDown::ApplyGroupStates() {
    ApplyStartUpGroup();
    ApplyPasswordButtons();
    ApplyRunCmdGroup();
    ApplyActivityGroup();
    ApplyHotKeyGroup();
    ApplyAutoLoginGroup();
}

void frmShutDown::WireOptionBoxes() {
    // While the settings load, the boxes are set without their behaviour; the loader puts the
    // groups right once at the end.
    pages.chkStartUp.onClick = [this] {
        if (loading) return;
        ApplyStartUpGroup();
        if (!pages.chkStartUp.value) pages.chkRunHide.SetValue(false);
    };
    pages.chkUsePassword.onClick = [this] {
        if (!loading) ApplyPasswordButtons();
    };
    pages.chkRunCmd.onClick = [this] {
        if (!loading) ApplyRunCmdGroup();
    };
    pages.chkWaitForCmd.onClick = [this] {
        if (loading) return;
        pages.txtCmdTimeOut.enabled = pages.chkWaitForCmd.value;
        if (pages.chkRunCmd.value) focus = pages.txtCommand.name;
    };
    pages.chkActivity.onClick = [this] {
        if (!loading) ApplyActivityGroup();
    };
    pages.chkUseHotKey.onClick = [this] {
        if (!loading) ApplyHotKeyGroup();
    };
    pages.chkAutoLogin.onClick = [this] {
        if (!loading) ApplyAutoLoginGroup();
    };
    pages.chkSelectAll.onClick = [this] {
        if (loading) return;
        for (CheckBox& box : pages.chkMnuShow) box.SetValue(pages.chkSelectAll.value);
    };
    pages.cmdOK.onClick = [this] { cmdOK_Click(); };
    pages.cmdCancel.onClick = [this] { cmdCancel_Click(); };
}

// ---- opening ----

void frmShutDown::mnuOptions_Click() {
    Platform& os = ctx_.os;
    // Next: the options password, when set, is asked for here first; a refusal ends the
    // command and the window stays hidden.

    FillActionList(ctx_, pages.cmbAction);
    SelectByItemData(pages.cmbAction, settings.ExitOption);
    FillActionList(ctx_, pages.cmbActionActivity);
    FillActionList(ctx_, pages.cmbHotAction);
    if (settings.UseHotKey) {
        bool runsDefault =
            settings.HotAction == kDefaultActionItem || settings.HotAction == settings.ExitOption;
        SelectByItemData(pages.cmbHotAction, runsDefault ? kDefaultActionItem : settings.HotAction);
    }
    if (settings.UseActivity) {
        pages.chkActivity.SetValue(true);
        SelectByItemData(pages.cmbActionActivity, settings.ActionActivity);
        SelectByItemData(pages.cmbActivityTime, settings.ActivityTime);
    }
    pages.chkStartUp.SetValue(settings.StartUp);
    pages.chkConfirm.SetValue(settings.Confirmation);
    pages.chkUseHotKey.SetValue(settings.UseHotKey);
    pages.chkRunHide.enabled = pages.chkStartUp.value;
    // Another instance may have changed it: the stored value counts, not the box.
    pages.chkRunHide.SetValue(ReadNumber(os, sv::RunHide) == 1);

    DrawTabStrip(kTabGeneral);
    os.ShowWindow(window_, kSwShow);
    ctx_.state.MenuBusy = true;
    // The keyboard starts on the first control of the page shown, as in any dialog.
    focus = pages.chkStartUp.name;
}

// ---- OK ----

void frmShutDown::Refuse(std::string_view text, std::uint32_t style, std::string_view title,
                         int tab, const std::string& focusTo) {
    ctx_.os.MessageBox(std::string(text), style, std::string(title));
    DrawTabStrip(tab);
    if (!focusTo.empty()) focus = focusTo;
}

bool frmShutDown::ValidateOptions() {
    OptionPages& p = pages;
    const std::string_view title = kAppTitle;

    if (p.chkActivity.value && !p.cmbActionActivity.HasSelection()) {
        Refuse(kNoIdleAction, kMbIconError, title, kTabActivity, p.cmbActionActivity.name);
        return false;
    }
    if (p.chkActivity.value && !p.cmbActivityTime.HasSelection()) {
        Refuse(kNoIdleTime, kMbIconError, title, kTabActivity, p.cmbActivityTime.name);
        return false;
    }
    bool locksWithoutPassword =
        p.cmbAction.SelectedData() == kLockWorkstation ||
        (p.chkActivity.value && p.cmbActionActivity.SelectedData() == kLockWorkstation);
    if (ctx_.state.Is9x && locksWithoutPassword && settings.Password9x.empty()) {
        Refuse(kNoLockPassword, kMbIconWarning, kShortTitle, kTabPassword);
        return false;
    }
    if (p.chkRunCmd.value && TrimBlanks(p.txtCommand.text).empty()) {
        Refuse(kNoCommand, kMbIconError, title, kTabBatch, p.txtCommand.name);
        return false;
    }
    if (p.chkUseHotKey.value) {
        if (!p.cmbModifires.HasSelection() || !p.cmbKey.HasSelection()) {
            Refuse(kNoHotKey, kMbIconError, title, kTabHotKey, p.cmbModifires.name);
            return false;
        }
        bool changed = p.cmbModifires.SelectedData() != settings.HotKey ||
                       p.cmbKey.SelectedData() != settings.Key;
        if (!settings.UseHotKey || changed) {
            if (!TestHotKey()) {
                Refuse(kHotKeyTaken, kMbIconWarning, title, kTabHotKey, p.cmbModifires.name);
                return false;
            }
            // The new combination is free: the old one goes now, the new one is registered
            // when the options are stored.
            if (settings.UseHotKey) ctx_.os.UnregisterHotKey(window_, HotKeyId);
        }
    }
    bool switchPasswordOn = p.chkUsePassword.value && !settings.UsePassword;
    if (switchPasswordOn && !optionsPasswordStored) {
        Refuse(kNoPassword, kMbIconWarning, title, kTabPassword);
        return false;
    }
    if (p.chkAutoLogin.value && settings.loginUser.empty()) {
        Refuse(kNoLoginInformation, kMbIconWarning, title, kTabGeneral);
        return false;
    }

    // The protection changes only once every page has passed: switched off here and then
    // refused on a later page, it would stay off in memory while stored on, and the next
    // "Options..." would open without asking.
    if (!p.chkUsePassword.value) {
        settings.UsePassword = false;
    } else if (switchPasswordOn) {
        optionsPasswordStored = false;
        settings.UsePassword = true;
    }
    return true;
}

void frmShutDown::cmdOK_Click() {
    if (ValidateOptions()) StoreOptions();
}

void frmShutDown::StoreOptions() {
    Platform& os = ctx_.os;
    OptionPages& p = pages;
    ResidentSettings& s = settings;

    // Next: when the box is ticked, a user name is held and automatic logon was off, the
    // Winlogon values as they are now get saved here, to be put back after the logon.
    s.AutoLogin = p.chkAutoLogin.value;
    WriteFlag(os, sv::AutoLogin, s.AutoLogin);
    s.LockAfterLogin = p.chkLockAfterLogin.value;
    WriteFlag(os, sv::LockAfterLogin, s.LockAfterLogin);
    s.RememberLogin = p.chkRememberAutoLogin.value;
    WriteFlag(os, sv::RememberLogin, s.RememberLogin);
    // Next: with "Always use Auto-Login" on, the logon data is stored here, enciphered.

    s.StartUp = p.chkStartUp.value;
    WriteFlag(os, sv::StartUp, s.StartUp);
    WriteFlag(os, sv::RunHide, p.chkRunHide.value);

    if (!p.chkStartUp.value) {
        DeleteRegValue(os, kHkeyLocalMachine, std::string(sv::RunEntry.key),
                       std::string(sv::RunEntry.name));
    } else if (p.chkRunHide.value) {
        WriteText(os, sv::RunEntry, GetExePath(os) + " /hide");
        const std::string title(kAppTitle);
        if (os.MessageBox(std::string(kHiddenModeQuestion), kMbIconQuestion | kMbYesNo, title) ==
            kIdYes) {
            ctx_.state.HiddenMode = true;
            StoreWindowHandle(window_);
            os.MessageBox(std::string(kHiddenModeNotice), kMbIconWarning, title);
            ShellTrayRemove();
        }
    } else {
        WriteText(os, sv::RunEntry, GetExePath(os));
        StoreWindowHandle(0);
    }

    s.Confirmation = p.chkConfirm.value;
    WriteFlag(os, sv::Confirmation, s.Confirmation);

    s.UseActivity = p.chkActivity.value;
    WriteFlag(os, sv::UseActivity, s.UseActivity);
    if (s.UseActivity) {
        s.ActionActivity = p.cmbActionActivity.SelectedData();
        s.ActivityTime = p.cmbActivityTime.SelectedData();
        WriteNumber(os, sv::ActionActivity, s.ActionActivity);
        WriteNumber(os, sv::ActivityTime, s.ActivityTime);
        // Next: the idle timer is set to its 100 ms interval here.
    } else {
        s.ActionActivity = 0;
        s.ActivityTime = 0;
    }

    s.RunComand = p.chkRunCmd.value;
    WriteFlag(os, sv::RunComand, s.RunComand);
    s.WaitForComand = p.chkWaitForCmd.value;
    WriteFlag(os, sv::WaitForComand, s.WaitForComand);
    WriteText(os, sv::CmdText, s.RunComand ? p.txtCommand.text : std::string());
    WriteText(os, sv::CmdParams, s.RunComand ? p.txtParams.text : std::string());
    s.CmdText = p.txtCommand.text;
    s.CmdParams = p.txtParams.text;

    s.CmdTimeOut = TimeOutFromText(p.txtCmdTimeOut.text);
    WriteNumber(os, sv::CmdTimeOut, s.CmdTimeOut);

    s.ExitOption = OfferedAction(p.cmbAction.SelectedData(0), ctx_.state.IsNT);
    WriteNumber(os, sv::ExitOption, s.ExitOption);
    SetTrayTip(mnuShutDown(s.ExitOption).caption);
    // Next: while the timed service is armed, the icon takes its picture instead.
    trayIcon.icon = windowIcon_;
    if (!ctx_.state.HiddenMode) os.ShellNotifyIcon(kNimModify, trayIcon);

    // With nothing chosen in the action list the hot key runs the default action.
    std::int32_t hotAction = p.cmbHotAction.SelectedData(kDefaultActionItem);
    if (p.chkUseHotKey.value) {
        std::int32_t modifierIndex = p.cmbModifires.SelectedData();
        std::int32_t key = p.cmbKey.SelectedData();
        if (modifierIndex != s.HotKey || key != s.Key || hotAction != s.HotAction) {
            ModifiersFromList(p.cmbModifires, s);
            s.UseHotKey = true;
            s.Key = key;
            s.HotKey = modifierIndex;
            s.HotAction = OfferedAction(hotAction, ctx_.state.IsNT);
            WriteFlag(os, sv::UseHotKey, true);
            WriteNumber(os, sv::HotKey, s.HotKey);
            WriteNumber(os, sv::Key, s.Key);
            WriteNumber(os, sv::HotAction, s.HotAction);
            WriteNumber(os, sv::Modifier1, s.Modifier_1);
            WriteNumber(os, sv::Modifier2, s.Modifier_2);
            WriteNumber(os, sv::Modifier3, s.Modifier_3);
            // A combination unchanged stays registered as it is; a failure here is reported
            // by the next start.
            RegisterActionHotKey(os, window_, s.Key, s.Modifier_1, s.Modifier_2, s.Modifier_3,
                                 false, HotKeyId);
        }
    } else if (s.UseHotKey) {
        os.UnregisterHotKey(window_, HotKeyId);
        s.UseHotKey = false;
        s.Key = -1;
        s.HotKey = -1;
        WriteFlag(os, sv::UseHotKey, false);
    }

    WriteFlag(os, sv::UsePassword, s.UsePassword);
    if (s.UsePassword) s.Password = ReadText(os, sv::Password);

    for (int i = 0; i < kPrivacyItemCount; ++i) s.privacy[i] = p.lstBeforeShutDown.checked[i];
    for (PrivacyItem item : kPrivacyStoreOrder)
        WriteFlag(os, *kPrivacyValues[item], s.privacy[item]);

    for (int i = 0; i < kActionCount; ++i) WriteMenuShow(os, i, p.chkMnuShow[i].value);
    ApplyMenuShow();

    os.SetWindowPos(window_, kHwndNoTopMost, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize);
    HideOptions();
}

// ---- Cancel ----

void frmShutDown::cmdCancel_Click() {
    OptionPages& p = pages;
    const ResidentSettings& s = settings;
    // Only boxes ticked against their setting go back; one cleared against it stays cleared
    // until the next opening ticks it from memory.
    const std::pair<CheckBox*, bool> boxes[] = {
        {&p.chkActivity, s.UseActivity}, {&p.chkRunCmd, s.RunComand},
        {&p.chkUseHotKey, s.UseHotKey},  {&p.chkUsePassword, s.UsePassword},
        {&p.chkConfirm, s.Confirmation}, {&p.chkStartUp, s.StartUp},
        {&p.chkAutoLogin, s.AutoLogin}};
    for (const auto& [box, setting] : boxes)
        if (box->value && !setting) box->SetValue(false);
    p.chkSelectAll.SetQuietly(false);
    for (int i = 0; i < kActionCount; ++i) p.chkMnuShow[i].SetValue(ReadMenuShow(ctx_.os, i));
    for (int i = 0; i < kPrivacyItemCount; ++i) p.lstBeforeShutDown.checked[i] = s.privacy[i];
    HideOptions();
}

void frmShutDown::picClose_Click() {
    // The chrome has put the glyph's normal picture back; closing is cancelling.
    cmdCancel_Click();
}

void frmShutDown::HideOptions() {
    ctx_.os.ShowWindow(window_, kSwHide);
    ctx_.state.MenuBusy = false;
}

}  // namespace nf
