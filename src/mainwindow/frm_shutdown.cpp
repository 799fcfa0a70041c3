#include "mainwindow/frm_shutdown.h"

#include <string>

#include "actions/catalogue.h"
#include "actions/executor.h"
#include "actions/perform.h"
#include "app/texts.h"
#include "mainwindow/hotkey.h"
#include "platform/probes.h"
#include "settings/layout.h"
#include "ui/frm_about.h"

namespace nf {

namespace {

struct IdleTime {
    const char* text;
    std::int32_t seconds;
};
// Inner blanks as shown: four after a one-digit number, two after a two-digit one.
constexpr IdleTime kIdleTimes[] = {
    {"1    Minute", 60},    {"2    Minutes", 120},  {"3    Minutes", 180}, {"5    Minutes", 300},
    {"10  Minutes", 600},   {"15  Minutes", 900},   {"20  Minutes", 1200}, {"25  Minutes", 1500},
    {"30  Minutes", 1800},  {"45  Minutes", 2700},  {"1    Hour", 3600},   {"2    Hours", 7200},
    {"3    Hours", 10800},
};

constexpr std::string_view kHotKeyProblem =
    "There is a problem with a HotKey you defined, please define it again.";

MenuItem Item(std::string name, std::string caption, int id = 0) {
    MenuItem item;
    item.id = id;
    item.name = std::move(name);
    item.caption = std::move(caption);
    return item;
}

MenuItem ActionSubMenu(std::string name, std::string caption, int base) {
    MenuItem menu = Item(std::move(name), std::move(caption));
    for (int i = 0; i < kActionCount; ++i)
        menu.children.push_back(Item("", std::string(kActions[i].trayCaption), base + i));
    return menu;
}

// An index of the catalogue, or 0 as for a missing value.
std::int32_t ActionOrZero(std::int32_t index, bool allowDefaultItem = false) {
    if (IsAction(index) || (allowDefaultItem && index == kDefaultActionItem)) return index;
    return 0;
}

}  // namespace

frmShutDown::frmShutDown(Context& ctx) : ctx_(ctx) {
    mnuFile = Item("mnuFile", "File");
    auto& m = mnuFile.children;
    m.push_back(Item("mnuAbout", "About Nightfall...", kCmdAbout));
    m.push_back(Item("mnuFeedback", "Send EMail Feedback...", kCmdFeedback));
    m.push_back(Item("mnuJumpToURL", "Visit Our Web Site...", kCmdJumpToURL));
    m.push_back(Item("mnuSep", "-"));
    m.push_back(ActionSubMenu("mnuBat", "Create Batch File For...", kCmdCreateBatch));
    m.push_back(ActionSubMenu("mnuShellLink", "Create Shortcut on Desktop for...", kCmdShell));
    m.push_back(Item("mnuSep1", "-"));
    m.push_back(Item("mnuOptions", "Options...", kCmdOptions));
    m.push_back(Item("mnuTimed", "Scheduled ShutDown...", kCmdTimed));
    m.push_back(Item("mnuRemote", "Remote ShutDown...", kCmdRemote));
    m.push_back(Item("mnuSep2", "-"));
    for (int i = 0; i < kActionCount; ++i)
        m.push_back(Item("mnuShutDown(" + std::to_string(i) + ")",
                         std::string(kActions[i].trayCaption), kCmdAction + i));
    m.push_back(Item("mnuSep3", "-"));
    m.push_back(Item("mnuCancelMenu", "Cancel Menu", kCmdCancelMenu));
    m.push_back(Item("mnuExit", "E&xit", kCmdExit));

    pages.cmdTestHotKey.onClick = [this] { cmdTestHotKey_Click(); };
    WireOptionBoxes();
}

void frmShutDown::Form_Load(Handle window, Handle icon, Handle menu) {
    window_ = window;
    windowIcon_ = icon;
    menu_ = menu;
    Platform& os = ctx_.os;

    loading = true;
    ctx_.state.Is9x = IsWin95(os) || IsWin98OrMe(os);
    ctx_.state.IsNT = IsNTFamily(os);
    userName_ = GetCurrentUserName(os);
    if (!ctx_.state.IsNT) HideFromTaskList(os, true);
    InitTrayIcon();
    mnuShutDown(kLogOff).caption = "Log Off " + userName_ + "...";
    mnuShutDown(kForceLogOff).caption = "Force Log Off " + userName_ + "...";
    mnuFile.Find(kCmdRemote)->enabled = !ctx_.state.Is9x;
    FillActionList(ctx_, pages.cmbAction);
    FillActionList(ctx_, pages.cmbActionActivity);
    FillActionList(ctx_, pages.cmbHotAction);
    pages.cmbActivityTime.Clear();
    for (const IdleTime& t : kIdleTimes) pages.cmbActivityTime.Add(t.text, t.seconds);
    if (!FirstRunDone(os)) WriteFirstRunDefaults(os, GetExePath(os));
    ApplyMenuShow();
    FillHotKeyLists(pages.cmbKey, pages.cmbModifires);
    LoadSettings();
    // Next: the idle monitor starts here when it is on.
    if (settings.UseHotKey &&
        !RegisterActionHotKey(os, window_, settings.Key, settings.Modifier_1, settings.Modifier_2,
                              settings.Modifier_3, false, HotKeyId)) {
        settings.UseHotKey = false;
        settings.Key = -1;
        settings.HotKey = -1;
        WriteFlag(os, sv::UseHotKey, false);
        pages.chkUseHotKey.SetValue(false);
        ApplyHotKeyGroup();
        os.MessageBox(std::string(kHotKeyProblem), kMbIconError, std::string(kAppTitle));
    }
    // The close glyph's normal look and the window's size are the window's own, set when it
    // was created; the tab strip is drawn now, for when the options are shown.
    DrawTabStrip(1);
    SetMenuBackground(*ctx_.kit, menu_);
    if (ctx_.state.HiddenMode) StoreWindowHandle(window_);
    procedureInstalled_ = true;
    loading = false;
}

void frmShutDown::LoadSettings() {
    Platform& os = ctx_.os;
    ResidentSettings& s = settings;

    s.StartUp = ReadFlag(os, sv::StartUp);
    pages.chkStartUp.SetValue(s.StartUp);

    // The Run entry follows the executable when it moved; it is never deleted here.
    std::string expected = GetExePath(os);
    if (ReadNumber(os, sv::RunHide) == 1) expected += " /hide";
    if (s.StartUp && ToUpper(ReadText(os, sv::RunEntry)) != ToUpper(expected))
        WriteText(os, sv::RunEntry, expected);

    s.Confirmation = ReadFlag(os, sv::Confirmation);
    pages.chkConfirm.SetValue(s.Confirmation);

    std::int32_t exitOption = ActionOrZero(ReadNumber(os, sv::ExitOption));
    if ((exitOption == kPowerOff || exitOption == kForcePowerOff) && !ctx_.state.IsNT) {
        // No power off outside the NT family; the tip keeps its text.
        WriteNumber(os, sv::ExitOption, 0);
        s.ExitOption = 0;
    } else {
        s.ExitOption = exitOption;
        SetTrayTip(mnuShutDown(s.ExitOption).caption);
        if (!ctx_.state.HiddenMode) os.ShellNotifyIcon(kNimModify, trayIcon);
    }

    s.UseActivity = ReadFlag(os, sv::UseActivity);
    s.ActionActivity = ActionOrZero(ReadNumber(os, sv::ActionActivity));
    s.ActivityTime = ReadNumber(os, sv::ActivityTime);
    if (s.UseActivity) {
        pages.chkActivity.SetValue(true);
        SelectByItemData(pages.cmbActionActivity, s.ActionActivity);
        // An idle time of 0 or less matches no item: the first one is shown.
        SelectByItemData(pages.cmbActivityTime, s.ActivityTime);
    } else {
        pages.chkActivity.SetValue(false);
    }

    s.RunComand = ReadFlag(os, sv::RunComand);
    s.WaitForComand = ReadFlag(os, sv::WaitForComand);
    s.CmdTimeOut = ReadNumber(os, sv::CmdTimeOut);
    if (s.RunComand) {
        pages.chkRunCmd.SetValue(true);
        pages.chkWaitForCmd.enabled = true;
        pages.chkWaitForCmd.SetValue(s.WaitForComand);
        s.CmdText = ReadText(os, sv::CmdText);
        pages.txtCommand.text = s.CmdText;
        s.CmdParams = ReadText(os, sv::CmdParams);
        pages.txtParams.text = s.CmdParams;
        pages.txtCommand.enabled = pages.txtParams.enabled = pages.cmdBrowse.enabled = true;
        pages.txtCmdTimeOut.enabled = pages.chkWaitForCmd.value;
        if (s.CmdTimeOut > 0) pages.txtCmdTimeOut.text = std::to_string(s.CmdTimeOut);
    } else {
        pages.chkRunCmd.SetValue(false);
        pages.chkWaitForCmd.SetValue(false);
        pages.chkWaitForCmd.enabled = false;
        pages.txtCommand.text.clear();
        pages.txtParams.text.clear();
    }

    // Next: the timed service is armed here when it is stored on.

    s.UseHotKey = ReadFlag(os, sv::UseHotKey);
    pages.chkUseHotKey.SetValue(s.UseHotKey);
    s.HotAction = ActionOrZero(ReadNumber(os, sv::HotAction), true);
    if (s.UseHotKey) {
        s.Modifier_1 = ReadNumber(os, sv::Modifier1);
        s.Modifier_2 = ReadNumber(os, sv::Modifier2);
        s.Modifier_3 = ReadNumber(os, sv::Modifier3);
        s.Key = ReadNumber(os, sv::Key);
        s.HotKey = ReadNumber(os, sv::HotKey);
        SelectByItemData(pages.cmbModifires, s.HotKey);
        SelectByItemData(pages.cmbKey, s.Key);
        SelectByItemData(pages.cmbHotAction, s.HotAction);
    }

    s.UsePassword = ReadFlag(os, sv::UsePassword);
    pages.chkUsePassword.SetValue(s.UsePassword);
    if (s.UsePassword) s.Password = ReadText(os, sv::Password);

    // Next, on the 9x family: the lock-password frame and the lock password's digest.

    s.ShowNotification = ReadFlag(os, sv::ShowNotification);

    s.AutoLogin = ReadFlag(os, sv::AutoLogin);
    // Next, on the NT family with automatic logon on: finishing the logon of a restart.

    const StoredValue* privacy[kPrivacyItemCount] = {
        &sv::DeleteTmpFiles, &sv::EmptyRecycle, &sv::ClearResent,  &sv::ClearRun,
        &sv::DelIEFiles,     &sv::DelCookies,   &sv::ClearHistory, &sv::ClearTypedURLs};
    for (int i = 0; i < kPrivacyItemCount; ++i) {
        s.privacy[i] = ReadFlag(os, *privacy[i]);
        pages.lstBeforeShutDown.checked[i] = s.privacy[i];
    }
    // The boxes were set without their click behaviour: their groups follow them now.
    ApplyGroupStates();
}

void frmShutDown::Form_Unload() {
    Platform& os = ctx_.os;
    if (!ctx_.state.IsNT) HideFromTaskList(os, false);
    procedureInstalled_ = false;
    ShellTrayRemove();
    StoreWindowHandle(0);
    if (settings.UseHotKey) os.UnregisterHotKey(window_, HotKeyId);
    // The program's other windows close with it.
}

std::optional<std::intptr_t> frmShutDown::WindowProc(std::uint32_t message, std::uintptr_t wParam,
                                                     std::intptr_t lParam) {
    if (!procedureInstalled_) return std::nullopt;
    switch (message) {
    case kTrayCallbackMessage:
        OnTrayMessage(lParam);
        return 0;
    case kWmHotKey:
        OnHotKey(wParam);
        return 0;
    case kWmShowWindow:
        OnShowWindow(wParam);
        return 0;  // never passed on
    default:
        return std::nullopt;
    }
}

void frmShutDown::OnTrayMessage(std::intptr_t mouseMessage) {
    if (mouseMessage == kWmRButtonUp) {
        // Without this the menu does not close when the user clicks elsewhere.
        ctx_.os.SetForegroundWindow(window_);
        if (ctx_.state.MenuBusy) return;
        const MenuItem& defaultItem = mnuShutDown(settings.ExitOption);
        int chosen = ctx_.kit->TrackPopupMenu(menu_, mnuFile,
                                             defaultItem.visible ? defaultItem.id : 0, window_);
        if (chosen != 0) OnMenuCommand(chosen);
    } else if (mouseMessage == kWmLButtonDblClk) {
        // The default action runs also when its menu item is hidden.
        if (!ctx_.state.MenuBusy) RequestAction(ctx_, settings, settings.ExitOption);
    }
}

void frmShutDown::OnHotKey(std::uintptr_t id) {
    if (!settings.UseHotKey || id != static_cast<std::uintptr_t>(HotKeyId)) return;
    // "The default action" is the one in force at the moment of the press.
    bool runDefault =
        settings.HotAction == kDefaultActionItem || settings.HotAction == settings.ExitOption;
    RequestAction(ctx_, settings, runDefault ? settings.ExitOption : settings.HotAction);
}

void frmShutDown::OnShowWindow(std::uintptr_t wParam) {
    if (wParam != 1) return;
    ctx_.state.HiddenMode = false;
    StoreWindowHandle(0);
    InitTrayIcon();
}

void frmShutDown::OnTaskbarCreated() {
    // Explorer restarted and forgot every icon: add ours again with the tip it had.
    if (!ctx_.state.HiddenMode) ctx_.os.ShellNotifyIcon(kNimAdd, trayIcon);
}

void frmShutDown::OnMenuCommand(int command) {
    if (command >= kCmdAction && command < kCmdAction + kActionCount) {
        RequestAction(ctx_, settings, command - kCmdAction);
        return;
    }
    switch (command) {
    case kCmdAbout: {
        ctx_.state.MenuBusy = true;
        frmAbout about(ctx_);
        ctx_.kit->ShowModal(about);
        ctx_.state.MenuBusy = false;
        break;
    }
    case kCmdFeedback:
        OpenFeedbackMail(ctx_.os);
        break;
    case kCmdJumpToURL:
        OpenWebSite(ctx_.os, window_);
        break;
    case kCmdOptions:
        mnuOptions_Click();
        break;
    case kCmdExit:
        mnuExit_Click();
        break;
    default:
        // The batch files and shortcuts, the schedule and the remote dialog open from here
        // once they exist; Cancel Menu only closes the menu.
        break;
    }
}

void frmShutDown::mnuExit_Click() {
    // The options password, when set, is asked for here first.
    if (settings.Confirmation) {
        ctx_.state.MenuBusy = true;
        int answer = ctx_.os.MessageBox("Do you realy want quit " + std::string(kShortTitle) + " ?",
                                        kMbIconQuestion | kMbYesNo, std::string(kAppTitle));
        if (answer != kIdYes) {
            ctx_.state.MenuBusy = false;
            return;
        }
    }
    ctx_.os.CloseWindow(window_);
}

void frmShutDown::InitTrayIcon() {
    trayIcon.window = window_;
    trayIcon.id = kTrayIconId;
    trayIcon.flags = kTrayIconFlags;
    trayIcon.callbackMessage = kTrayCallbackMessage;
    trayIcon.icon = windowIcon_;
    SetTrayTip(std::string(kShortTitle));
    if (!ctx_.state.HiddenMode) ctx_.os.ShellNotifyIcon(kNimAdd, trayIcon);
    // The window is a hidden tool window: it never shows in the task list.
}

void frmShutDown::ShellTrayRemove() { ctx_.os.ShellNotifyIcon(kNimDelete, trayIcon); }

void frmShutDown::ApplyMenuShow() {
    for (int i = 0; i < kActionCount; ++i) {
        MenuItem& item = mnuShutDown(i);
        pages.chkMnuShow[i].caption = item.caption;
        item.visible = ReadMenuShow(ctx_.os, i);
        pages.chkMnuShow[i].SetValue(item.visible);
    }
}

bool frmShutDown::TestHotKey() {
    ModifiersFromList(pages.cmbModifires, settings);
    std::int32_t unusedId = 0;
    return RegisterActionHotKey(ctx_.os, window_, pages.cmbKey.SelectedData(0),
                                settings.Modifier_1, settings.Modifier_2, settings.Modifier_3,
                                true, unusedId);
}

void frmShutDown::cmdTestHotKey_Click() {
    Platform& os = ctx_.os;
    const std::string title(kAppTitle);
    if (!pages.cmbModifires.HasSelection() || !pages.cmbKey.HasSelection()) {
        os.MessageBox("Please select the HotKey", kMbIconError, title);
        focus = pages.cmbModifires.name;
    } else if (pages.cmbModifires.SelectedData() == settings.HotKey &&
               pages.cmbKey.SelectedData() == settings.Key) {
        os.MessageBox("This HotKey is currently activated.", kMbIconInformation, title);
    } else if (TestHotKey()) {
        os.MessageBox("This HotKey is OK !", kMbIconInformation, title);
    } else {
        os.MessageBox(std::string(kHotKeyTaken), kMbIconWarning, title);
    }
}

void frmShutDown::StoreWindowHandle(Handle window) {
    // Window handles are 32-bit values on every Windows, also in a 64-bit process.
    WriteNumber(ctx_.os, sv::Hwnd, static_cast<std::int32_t>(static_cast<std::uint32_t>(window)));
}

void frmShutDown::SetTrayTip(const std::string& tip) {
    trayIcon.tip = tip.substr(0, kTrayTipLength);
}

}  // namespace nf
