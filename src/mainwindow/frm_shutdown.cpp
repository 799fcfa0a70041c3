#include "mainwindow/frm_shutdown.h"

#include <string>

#include "actions/catalogue.h"
#include "actions/executor.h"
#include "actions/perform.h"
#include "app/menu_busy.h"
#include "app/texts.h"
#include "mainwindow/hotkey.h"
#include "platform/probes.h"
#include "remote/frm_remote.h"
#include "schedule/frm_scheduler.h"
#include "security/password.h"
#include "settings/layout.h"
#include "shell/shell_link.h"
#include "ui/frm_about.h"

namespace nf {

namespace {

constexpr std::string_view kHotKeyProblem =
    "There is a problem with a HotKey you defined, please define it again.";

MenuItem Item(std::string name, std::string caption, int id = 0) {
    MenuItem item;
    item.id = id;
    item.name = std::move(name);
    item.caption = std::move(caption);
    return item;
}

// The tray menu from top to bottom. A sub-menu holds one item per action, whose commands start
// at its base; the actions' own entry stands for one item per action in the menu itself.
enum class TrayEntry { kItem, kActionSubMenu, kActions };
struct TrayMenuEntry {
    const char* name;
    const char* caption;
    int command;  // the item's command, or the first command of its actions
    TrayEntry kind;
};
constexpr TrayMenuEntry kTrayMenu[] = {
    {"mnuAbout", "About Nightfall...", kCmdAbout, TrayEntry::kItem},
    {"mnuFeedback", "Send EMail Feedback...", kCmdFeedback, TrayEntry::kItem},
    {"mnuJumpToURL", "Visit Our Web Site...", kCmdJumpToURL, TrayEntry::kItem},
    {"mnuSep", "-", 0, TrayEntry::kItem},
    {"mnuBat", "Create Batch File For...", kCmdCreateBatch, TrayEntry::kActionSubMenu},
    {"mnuShellLink", "Create Shortcut on Desktop for...", kCmdShell, TrayEntry::kActionSubMenu},
    {"mnuSep1", "-", 0, TrayEntry::kItem},
    {"mnuOptions", "Options...", kCmdOptions, TrayEntry::kItem},
    {"mnuTimed", "Scheduled ShutDown...", kCmdTimed, TrayEntry::kItem},
    {"mnuRemote", "Remote ShutDown...", kCmdRemote, TrayEntry::kItem},
    {"mnuSep2", "-", 0, TrayEntry::kItem},
    {"mnuShutDown", nullptr, kCmdAction, TrayEntry::kActions},
    {"mnuSep3", "-", 0, TrayEntry::kItem},
    {"mnuCancelMenu", "Cancel Menu", kCmdCancelMenu, TrayEntry::kItem},
    {"mnuExit", "E&xit", kCmdExit, TrayEntry::kItem}};

// One item per action, captioned as in the tray; the actions' own items are named by index.
void AddActionItems(std::vector<MenuItem>& items, const char* arrayName, int base) {
    for (int i = 0; i < kActionCount; ++i)
        items.push_back(Item(arrayName ? arrayName + ("(" + DecimalText(i) + ")") : "",
                             std::string(kActions[i].trayCaption), base + i));
}

MenuItem TrayMenu() {
    MenuItem menu = Item("mnuFile", "File");
    for (const TrayMenuEntry& entry : kTrayMenu) {
        switch (entry.kind) {
        case TrayEntry::kItem:
            menu.children.push_back(Item(entry.name, entry.caption, entry.command));
            break;
        case TrayEntry::kActionSubMenu:
            menu.children.push_back(Item(entry.name, entry.caption));
            AddActionItems(menu.children.back().children, nullptr, entry.command);
            break;
        case TrayEntry::kActions:
            AddActionItems(menu.children, entry.name, entry.command);
            break;
        }
    }
    return menu;
}

}  // namespace

frmShutDown::frmShutDown(Context& ctx)
    : activity(ctx, settings),
      timedService(ctx, settings, TimedHooks()),
      timedMsg(ctx.boxes, ctx.clock, ctx.windows, ctx.locale),
      ctx_(ctx) {
    mnuFile = TrayMenu();

    // An idle lock on the 9x family pauses a running schedule; the lock's end re-arms it.
    activity.hooks.scheduleRunning = [this] { return timedService.tmrTimed.Enabled(); };
    activity.hooks.pauseSchedule = [this] {
        schedulePaused_ = true;
        timedService.StopTimedService();
    };
    if (ctx_.lockScreen) ctx_.lockScreen->onUnlocked = [this] { OnLockRemoved(); };
}

void frmShutDown::OnLockRemoved() {
    if (schedulePaused_) {
        schedulePaused_ = false;
        WriteFlag(ctx_.os, sv::TimedActionEnabled, true);
        timedService.StartTimedCervice();
    }
    if (settings.UseActivity) activity.Resume();
}

void frmShutDown::Form_Load(Handle window, Handle icon, Handle menu) {
    window_ = window;
    ctx_.state.mainWindow = window;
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
    pages.FillActivityTimes();
    if (!FirstRunDone(os)) WriteFirstRunDefaults(os, GetExePath(os));
    ApplyMenuShow();
    FillHotKeyLists(pages.cmbKey, pages.cmbModifires);
    options.LoadSettings();
    activity.Apply();
    // A stored combination that matched no entry of its lists is not registered at all.
    if (HasHotKey(settings) &&
        !RegisterActionHotKey(os, window_, settings.Key, settings.Modifier_1, settings.Modifier_2,
                              settings.Modifier_3, false, HotKeyId)) {
        settings.UseHotKey = false;
        settings.Key = kNoHotKey;
        settings.HotKey = kNoHotKey;
        WriteFlag(os, sv::UseHotKey, false);
        pages.chkUseHotKey.SetValue(false);
        static_cast<HotKeyPage&>(pages).ApplyGroup(*this);
        os.MessageBox(kHotKeyProblem, kMbIconError, kAppTitle);
    }
    // The close glyph's normal look and the window's size are the window's own, set when it
    // was created; the tab strip is drawn now, for when the options are shown.
    DrawTabStrip(1);
    SetMenuBackground(*ctx_.kit, menu_);
    if (ctx_.state.HiddenMode) StoreWindowHandle(window_);
    procedureInstalled_ = true;
    loading = false;
}

void frmShutDown::Form_Unload() {
    Platform& os = ctx_.os;
    if (!ctx_.state.IsNT) HideFromTaskList(os, false);
    procedureInstalled_ = false;
    // The program's other windows close with it.
    if (scheduler_) scheduler_->Unload();
    if (about_) about_->Unload();
    ShellTrayRemove();
    StoreWindowHandle(0);
    if (HasHotKey(settings)) os.UnregisterHotKey(window_, HotKeyId);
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
    // Callbacks that arrive while the menu is on the screen come through its modal loop.
    if (trayMenuShown_) return;
    if (mouseMessage == kWmRButtonUp) {
        // Without this the menu does not close when the user clicks elsewhere.
        ctx_.os.SetForegroundWindow(window_);
        if (ctx_.state.MenuBusy) return;
        const MenuItem& defaultItem = mnuShutDown(settings.ExitOption);
        int chosen = 0;
        {
            ScopedFlag shown(trayMenuShown_);
            chosen = ctx_.kit->TrackPopupMenu(menu_, mnuFile,
                                              defaultItem.visible ? defaultItem.id : 0, window_);
        }
        if (chosen != 0) OnMenuCommand(chosen);
    } else if (mouseMessage == kWmLButtonDblClk) {
        // The default action runs also when its menu item is hidden.
        if (!ctx_.state.MenuBusy) RequestAction(ctx_, settings, settings.ExitOption);
    }
}

void frmShutDown::OnHotKey(std::uintptr_t id) {
    if (!HasHotKey(settings) || id != static_cast<std::uintptr_t>(HotKeyId)) return;
    RequestAction(ctx_, settings,
                  HotKeyRunsDefault(settings) ? settings.ExitOption : settings.HotAction);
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
    if (command >= kCmdCreateBatch && command < kCmdCreateBatch + kActionCount) {
        MenuBusyGuard busy(ctx_.state);
        CreateActionBatchFile(ctx_, command - kCmdCreateBatch);
        return;
    }
    if (command >= kCmdShell && command < kCmdShell + kActionCount) {
        MenuBusyGuard busy(ctx_.state);
        CreateActionShortcut(ctx_, command - kCmdShell);
        return;
    }
    // These four ask for the options password first, whatever each of them opens.
    if ((command == kCmdOptions || command == kCmdTimed || command == kCmdRemote ||
         command == kCmdExit) &&
        !RequireOptionsPassword(ctx_, settings.UsePassword, settings.Password,
                                pages.chkUsePassword))
        return;
    switch (command) {
    case kCmdAbout: {
        MenuBusyGuard busy(ctx_.state);
        frmAbout about(ctx_);
        about_ = &about;
        ctx_.kit->ShowModal(about);
        about_ = nullptr;
        break;
    }
    case kCmdFeedback:
        OpenFeedbackMail(ctx_.os);
        break;
    case kCmdJumpToURL:
        OpenWebSite(ctx_.os, window_);
        break;
    case kCmdOptions:
        options.mnuOptions_Click();
        break;
    case kCmdExit:
        mnuExit_Click();
        break;
    case kCmdTimed:
        mnuTimed_Click();
        break;
    case kCmdRemote: {
        MenuBusyGuard busy(ctx_.state);
        frmRemote remote(ctx_);
        ctx_.kit->ShowModal(remote);
        break;
    }
    default:
        // Cancel Menu only closes the menu.
        break;
    }
}

void frmShutDown::mnuExit_Click() {
    // Busy from the question until the window is gone.
    std::optional<MenuBusyGuard> busy;
    if (settings.Confirmation) {
        busy.emplace(ctx_.state);
        int answer = ctx_.os.MessageBox("Do you realy want quit " + std::string(kShortTitle) + " ?",
                                        kMbIconQuestion | kMbYesNo, kAppTitle);
        if (answer != kIdYes) return;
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

void frmShutDown::StoreWindowHandle(Handle window) {
    // Window handles are 32-bit values on every Windows, also in a 64-bit process.
    WriteNumber(ctx_.os, sv::Hwnd, static_cast<std::int32_t>(static_cast<std::uint32_t>(window)));
}

void frmShutDown::SetTrayTip(const std::string& tip) {
    trayIcon.tip = tip.substr(0, kTrayTipLength);
}

void frmShutDown::mnuTimed_Click() {
    {
        MenuBusyGuard busy(ctx_.state);
        timedService.tmrTimed.SetEnabled(false);
        frmScheduler scheduler(ctx_, timedService, settings, TimedServiceStoped);
        scheduler_ = &scheduler;
        ctx_.kit->ShowModal(scheduler);
        scheduler_ = nullptr;
    }
    // Whatever the dialog stored is armed again, from the store.
    if (ReadNumber(ctx_.os, sv::TimedActionEnabled) != 1 || TimedServiceStoped)
        timedService.StopTimedService();
    else
        timedService.StartTimedCervice();
}

TimedServiceHooks frmShutDown::TimedHooks() {
    return {[this](const TimedNoticeRequest& request) { return ShowTimedNotice(request); },
            [this](bool armed) { SetTimedTrayPicture(armed); }, [this] { CloseForNotice(); }};
}

int frmShutDown::ShowTimedNotice(const TimedNoticeRequest& request) {
    TimedMsgParams params;
    params.timerWindow = window_;
    params.ownerWindow = window_;
    params.style = request.style;
    params.countdownOn = true;
    params.leadTime = request.leadTime;
    params.title = "Timed Shutdown";
    params.actionName = request.actionName;
    params.usePassword = settings.UsePassword;
    return timedMsg.TimedMsgBox(params);
}

void frmShutDown::SetTimedTrayPicture(bool armed) {
    trayIcon.icon = armed && timedIcon != 0 ? timedIcon : windowIcon_;
    ctx_.os.ShellNotifyIcon(kNimModify, trayIcon);
}

void frmShutDown::CloseForNotice() {
    if (about_) {
        ctx_.os.ShowWindow(about_->window, kSwHide);
        about_->Unload();
    }
    if (scheduler_) {
        ctx_.os.ShowWindow(scheduler_->window, kSwHide);
        scheduler_->Unload();
    }
    // The options go as Cancel takes them away, so that the tray menu works again afterwards.
    if (options.Shown())
        options.cmdCancel_Click();
    else
        ctx_.os.ShowWindow(window_, kSwHide);
}

}  // namespace nf
